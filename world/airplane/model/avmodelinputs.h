#ifndef AVMODELINPUTS_H
#define AVMODELINPUTS_H

// How a model takes its inputs record. A model keeps a record of its own
// (it lives on while the records it was filled from change), and is bound
// anew before a stage of a step that follows a change of what it reads, and
// for every question between steps:
// the binding (avairplanemodels.cpp) hands the model the function that fills
// the record, and the model's record is then the one that function returns,
// made in place, instead of a copy of a record of a few hundred bytes made
// beside it.

#include <type_traits>

// Enables a model's constructor for a function of no arguments that returns
// the model's inputs record.
template <class Make, class Inputs>
using AvMakesInputs = std::enable_if_t<std::is_invocable_r_v<Inputs, Make>>;

#endif
