#include "core/kwmessagebox.h"

namespace {

KwMessageBox *currentBox = nullptr;

}  // namespace

KwMessageBox *KwSetMessageBox(KwMessageBox *box)
{
    KwMessageBox *previous = currentBox;
    currentBox = box;
    return previous;
}

KwMessageBox *KwGetMessageBox()
{
    return currentBox;
}

void KwShowMessageBox(const char *text, const char *caption)
{
    if (currentBox == nullptr) {
        return;
    }
    currentBox->Show(text != nullptr ? text : "", caption != nullptr ? caption : "");
}
