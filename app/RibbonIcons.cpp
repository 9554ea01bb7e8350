#include "app/RibbonIcons.h"

#include <QFile>
#include <QString>

// The icons live in the program's library; a static library's resources must be registered by
// name, or the linker drops them.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace potflow {

namespace {

QString IconPath(const char* name) { return QStringLiteral(":/icons/%1.svg").arg(QString::fromUtf8(name)); }

void EnsureResources()
{
    static const bool done = [] {
        InitIconResources();
        return true;
    }();
    (void)done;
}

} // namespace

bool CRibbonIcons::Exists(const char* name)
{
    EnsureResources();
    return name && *name && QFile::exists(IconPath(name));
}

QIcon CRibbonIcons::Get(const char* name)
{
    // Not cached: a QIcon outliving the application would be destroyed after the SVG icon engine.
    return Exists(name) ? QIcon(IconPath(name)) : QIcon();
}

} // namespace potflow
