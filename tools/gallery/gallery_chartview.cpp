/*
 * Registers three gallery pictures of a Chartview: a 31-band curve with the pass flag on and off,
 * and a five-band curve with its high-pass handle selected. Both builders reset the chart first,
 * take its own params(), change only gains, types and cut frequencies, and hand the block back
 * through setParams.
 */
#include "gallery/gallerypage.h"
#include "widgets/chartview.h"

namespace {

Chartview *graphicChart(bool pass)
{
    auto *chart = new Chartview;
    chart->resetOutChart(31);
    ChartParams p = chart->params();
    // Spreads the gains over -6 to 6 without a random source: bands 0, 1 and 2 get -6, 1 and -5.
    for (int i = 0; i < 31; ++i)
        p.gain[i] = float((i * 7) % 13 - 6);
    p.cutL = 40;
    p.cutH = 16000;
    chart->setHLPType(0, 3, 0);  // Butterworth, order 4
    chart->setHLPType(1, 17, 0); // Linkwitz-Riley, order 2
    chart->setRedrawEnabled(false);
    chart->setParams(p);
    chart->setRedrawEnabled(true);
    chart->redrawWithSelection(12);
    chart->setPass(pass);
    return chart;
}

Chartview *inputChart()
{
    auto *chart = new Chartview;
    chart->resetInChart(5);
    ChartParams p = chart->params();
    const float gains[5] = {-6, 3, -9, 0, -3};
    for (int i = 0; i < 5; ++i)
        p.gain[i] = gains[i];
    p.type[0] = 1;
    p.type[4] = 2;
    p.cutL = 25;
    p.cutH = 18000;
    chart->setHLPType(0, 9, 0); // Bessel, order 2
    chart->setHLPType(1, 9, 0);
    chart->setParams(p);
    chart->redrawWithSelection(Chartview::highPassHandle);
    return chart;
}

} // namespace

GALLERY_ENTRY("chartview_graphic", 650, 365, [] { return graphicChart(true); });
GALLERY_ENTRY("chartview_bypass", 650, 365, [] { return graphicChart(false); });
GALLERY_ENTRY("chartview_input", 650, 365, [] { return inputChart(); });
