#pragma once

// The dynamics page's gain-reduction meter as the page sets it up, for the
// meter's own tests and for references the page's tests compare it with.

#include "widgets/dlevelbar.h"

#include <QList>
#include <QStringList>

namespace LevelBarTest {

inline QList<double> pageValues() { return {0, 10, 20, 30, 40, 50, 60, 70}; }
inline QList<int> pagePositions() { return {0, 10, 20, 30, 40, 50, 60, 70}; }
inline QStringList pageLabels() { return {"0", "10", "20", "30", "40", "50", "60", "70"}; }

// 2-pixel segments without gaps, opaque, no zones, hanging from the top.
inline void pageMeter(DLevelBar &bar, bool scaleVisible = true)
{
    bar.setScaleVisible(scaleVisible);
    bar.setScale(pageValues(), pagePositions(), pageLabels());
    bar.setScaleWidth(10);
    bar.setZones(0, 0);
    bar.setAlpha(255);
    bar.setSegmentHeight(2);
    bar.setSegmentSpace(0);
    bar.setLevels(-100, 0);
    bar.setDirection(3);
}

} // namespace LevelBarTest
