#include "platform/ui/HotKeys.h"
#include <QHash>
namespace platform {
int GlobalAddAtom(const QString& name)
{
    static QHash<QString, int> atoms;
    auto it = atoms.find(name);
    if (it == atoms.end())
        it = atoms.insert(name, 0xC000 + int(atoms.size()));
    return *it;
}
} // namespace platform
