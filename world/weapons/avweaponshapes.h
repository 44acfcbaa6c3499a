#ifndef AVWEAPONSHAPES_H
#define AVWEAPONSHAPES_H

// The sixteen weapon shapes, loaded once for the whole program from the data
// folder's "misc" files and kept until it ends: for the short-range missile,
// the air-to-ground missile, the rocket and the mid-range missile a flying,
// a mounted and a coarse shape; for the two bombs a flying and a coarse
// shape (their mounted shape is the flying one). The program loads them once
// in its data folder before its first simulation; a simulation made
// elsewhere (tests, tools) runs without them and draws no weapon shapes.

class AvVisual;

enum { AVWEAPONSHAPE_FLYING = 0, AVWEAPONSHAPE_MOUNTED = 1, AVWEAPONSHAPE_COARSE = 2 };

// Loads every shape not loaded yet, in file order; at the first that cannot
// be read, its message goes to the log and the result is 0 (the rest wait
// for the next call). 1 when all are there.
int AvLoadWeaponShapes();
// The shape of a kind in a form; null when the kind has none or it is not
// loaded.
AvVisual *AvGetWeaponShape(int kind, int form);

#endif
