/*
 * Sends a long press towards the pointer, to the snap value if that lies beyond the pointer, else
 * to the range's end: from 0 in 0..100 with snap 50, pointer 30 gives 50 and pointer 60 gives 100.
 */
#include "widgets/sliderlongpress.h"

std::optional<int> longPressTarget(int value, int pointerValue, int snapValue, int minimum, int maximum)
{
    if (snapValue < minimum || snapValue > maximum)
        return std::nullopt;
    if (pointerValue > value)
        return snapValue > pointerValue ? snapValue : maximum;
    return snapValue < pointerValue ? snapValue : minimum;
}
