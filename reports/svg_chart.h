#pragma once

#include "history/chart_model.h"

#include <QString>

// One chart of "Verlauf" as SVG, drawn from the content the window paints
// (the same slices, bands, bars, ticks and scales), for the web page. No
// script, no font or file from elsewhere; its colours of frame, grid and
// text come from classes, so the page (or the SVG's own style when it
// stands alone) chooses them for light and dark.

struct SvgChartSize {
    int width = 720;
    int height = 200;
    int fontSize = 12;
    const char* extraClass = nullptr;  // besides "wb-chart", to tell sizes apart in a page
    // The room the model leaves for a time label, in characters: a narrow
    // chart asks for about a date's width ("07.12."), so a week still gets
    // a line a day; a label that would touch the one before is left out.
    int timeLabelChars = 10;
};

// The room the model gets for a chart of this size: the margins the SVG
// leaves for legend, time labels and common value labels (a chart's own
// labels are known only once it is made; its plot then takes the room they
// leave).
ChartLayout svgChartLayout(const SvgChartSize& size);

// The chart `index` of `charts` (in the order of historyChartTitles()).
// `standalone` gives a document of its own (XML declaration, namespace and
// a style with light and dark colours); otherwise an <svg> element to put
// inline into a page that styles its classes.
QString svgChart(const HistoryCharts& charts, size_t index, const SvgChartSize& size, bool standalone);

// The classes' colours for light and dark (prefers-color-scheme), for a
// page that holds the charts inline.
QString svgChartStyle();
