#pragma once

// The spokes of the busy indicator for a widget of width x height pixels.
struct SpokeGeometry
{
    int side = 0;    // the smaller of width and height
    int outer = 0;   // distance from the centre to a spoke's outer end
    int inner = 0;   // distance from the centre to its inner end
    int length = 0;
    int width = 0;
    int radius = 0;  // corner radius
};

SpokeGeometry spokeGeometry(int width, int height);
