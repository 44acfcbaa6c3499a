#ifndef AVBASECLASS_H
#define AVBASECLASS_H

// A root class for engine objects that want a printable class name and a
// virtual destructor and nothing else.
class AvBaseClass
{
public:
    virtual ~AvBaseClass() = default;
    virtual const char *ClassName() const
    {
        return "AvBaseClass";
    }
};

#endif
