#ifndef TEXTFIXTURE_H
#define TEXTFIXTURE_H

// A small file written by a test into the working folder (the build folder
// under ctest, which Wine also sees) and removed when the test ends.

#include <stdio.h>

#include <string>

namespace aerotest {

class TempFile
{
public:
    TempFile(const char *name, const std::string &bytes) : path(name)
    {
        FILE *fp = fopen(name, "wb");
        if (fp != nullptr) {
            fwrite(bytes.data(), 1, bytes.size(), fp);
            fclose(fp);
        }
    }
    explicit TempFile(const char *name) : path(name)  // no file yet
    {
        remove(name);
    }
    ~TempFile()
    {
        remove(path.c_str());
    }
    const char *Path() const
    {
        return path.c_str();
    }
    std::string Contents() const
    {
        std::string s;
        FILE *fp = fopen(path.c_str(), "rb");
        if (fp != nullptr) {
            char buf[512];
            size_t n;
            while ((n = fread(buf, 1, sizeof(buf), fp)) > 0) {
                s.append(buf, n);
            }
            fclose(fp);
        }
        return s;
    }

private:
    std::string path;
};

}  // namespace aerotest

#endif
