/*
 * Measures channel names against the slot, with NameSlot::keeps() as the one test for both
 * checking and trimming.
 */
#include "app/channelnames.h"

#include "core/nameslot.h"

#include <QTextBoundaryFinder>

namespace ChannelNames {

bool fitsSlot(const QString &name)
{
    return NameSlot::keeps(name);
}

QString fittedToSlot(const QString &name)
{
    if (fitsSlot(name))
        return name;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    int kept = 0;
    // toNextBoundary() gives -1 at the end, which stops the loop; if not even the first character
    // fits, the result is empty.
    for (int end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        if (!fitsSlot(name.left(end)))
            break;
        kept = end;
    }
    return name.left(kept);
}

}
