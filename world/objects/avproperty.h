#ifndef AVPROPERTY_H
#define AVPROPERTY_H

// The base of object properties (airplane and ground): an object's data and
// state, read from a keyword data file and changed at run time by single
// lines of the same language. SendCommand takes one line and returns 1 when
// it was accepted, 0 when it was refused. Properties are never deleted
// through this base.

class AvProperty
{
public:
    virtual int SendCommand(const char *line) = 0;

protected:
    ~AvProperty() = default;
};

#endif
