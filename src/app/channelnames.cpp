#include "app/channelnames.h"

#include <QTextBoundaryFinder>

namespace ChannelNames {

bool fitsSlot(const QString &name)
{
    return name.toUtf8().size() <= slotBytes;
}

QString fittedToSlot(const QString &name)
{
    if (fitsSlot(name))
        return name;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    int kept = 0;
    for (int end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        if (!fitsSlot(name.left(end)))
            break;
        kept = end;
    }
    return name.left(kept);
}

}
