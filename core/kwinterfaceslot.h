#ifndef KWINTERFACESLOT_H
#define KWINTERFACESLOT_H

// KwInterfaceSlot: where a lower layer keeps the implementation of an
// interface that a higher layer (the platform) installs at start-up. Until
// one is installed, and after Set(nullptr), the interface's own base class
// answers, so the interface's virtual functions need bodies that suit a
// program without the higher layer.
//
// A slot is constant-initialised, so an implementation may install itself
// from a static object's constructor in any order. It neither owns nor
// deletes what it holds; implementations live as long as the program. One
// thread at a time.

template <class Interface>
class KwInterfaceSlot
{
public:
    constexpr KwInterfaceSlot() : fallback(), installed(nullptr)
    {
    }

    Interface &Get()  // the installed implementation, else the base
    {
        return installed != nullptr ? *installed : fallback;
    }
    // Installs implementation (null: back to the base); returns the one
    // installed before (null when none was), so a caller can put it back.
    Interface *Set(Interface *implementation)
    {
        Interface *before = installed;
        installed = implementation;
        return before;
    }

private:
    struct Base final : Interface
    {
    };

    Base fallback;
    Interface *installed;
};

#endif
