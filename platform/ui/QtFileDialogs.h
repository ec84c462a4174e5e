#pragma once

#include "platform/ui/FileDialogs.h"

namespace platform {

class QtFileDialogs final : public FileDialogService {
public:
    std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<QString> chooseFileToSave(const FileDialogRequest& request) override;
};

// "Name|*.a|Other|*.b;*.c" as Qt's ";;"-separated name filters; "*.*" becomes "*".
QString qtNameFilters(const QString& filter);

} // namespace platform
