#pragma once

#include "platform/Installed.h"

#include <QString>
#include <functional>
#include <optional>

namespace platform {

struct FileDialogRequest {
    QString title;
    QString initialDir;
    QString filter; // "Name|*.ext|Name|*.ext" pairs
    QString fileName;
};

// Modal file dialogs; each returns the full path chosen, nothing on Cancel.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> chooseFileToSave(const FileDialogRequest& request) = 0;
};

using FileDialogs = Installed<FileDialogService>;

// A window's open or save dialog component: it keeps its settings and the last file chosen.
class FileDialog {
public:
    enum class Kind { Open, Save };
    // Asked before the dialog accepts a file; false keeps the dialog open.
    using AcceptHandler = std::function<bool(const QString& fileName)>;

    explicit FileDialog(Kind kind) : kind_(kind) { }

    QString title;
    QString initialDir;
    QString filter;
    QString fileName;
    // Given to a chosen name that has no extension ("wav", without the dot).
    QString defaultExt;
    AcceptHandler acceptHandler;

    // Shows the dialog; true and fileName set when the operator chose a file.
    bool exec();

private:
    QString withDefaultExt(const QString& chosen) const;

    Kind kind_;
};

} // namespace platform
