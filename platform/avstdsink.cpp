/*
 * Puts each text out by console or error file first and raises the modal box last, so the file is
 * already closed while the box holds the calling thread.
 */
#include "platform/avstdsink.h"

#include <stdio.h>

#include "platform/avmessagebox.h"

AvStdout avStdout;
AvStderr avStderr;
KwPrintf *avStderrDivert = nullptr;

AvStdout::AvStdout() : noMessageBox(0)
{
}

AvStdout::~AvStdout()
{
}

void AvStdout::Output(const char *text)
{
    printf("%s", text);
    if (noMessageBox != 1) {
        AvMessageBox(text, "MESSAGE");
    }
}

const char *AvStdout::ClassName() const
{
    return "AvStdout";
}

AvStderr::AvStderr() : noMessageBox(0), overwrite(1)
{
}

AvStderr::~AvStderr()
{
}

static void WriteErrorFile(const char *text, int overwrite)
{
    FILE *fp = fopen("averr.txt", overwrite == 1 ? "w" : "a");
    if (fp == nullptr) {
        return;
    }
    fprintf(fp, "%s", text);
    fclose(fp);
}

void AvStderr::Output(const char *text)
{
    // Comparing addresses limits the diversion to the global object, and the early return keeps a
    // diverted text from both the file and the box.
    if (this == &avStderr && avStderrDivert != nullptr) {
        avStderrDivert->Output(text);
        return;
    }
    WriteErrorFile(text, overwrite);
    if (noMessageBox != 1) {
        AvMessageBox(text, "ERROR");
    }
}

const char *AvStderr::ClassName() const
{
    return "AvStderr";
}
