#pragma once

#include "grid/PrintSource.h"

#include <QFont>
#include <QRect>

class CGraphView;

// The graph's print: one page, the graph drawn as on the screen into the page's drawing
// rectangle in the view font made for the printer. Printing keeps no hit-test data.
class CGraphPrinter : public IPrintSource
{
public:
    explicit CGraphPrinter(CGraphView& view);

    int BeginPrint(QPrinter& printer) override;
    void PrintPage(QPainter& painter, int nPage, int nPages) override;
    void EndPrint() override;

    // Valid after BeginPrint: where the graph goes, in the printable area's coordinates.
    const QRect& DrawRect() const { return m_rcDraw; }

private:
    CGraphView& m_view;
    QFont m_font;
    QRect m_rcDraw;
};
