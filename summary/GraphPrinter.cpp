/*
 * Prints the graph as a single page. BeginPrint builds the view font at the printer's resolution
 * and gets from the layout a drawing rectangle inside the printable area. PrintPage hands that
 * rectangle to the view's own drawing with screen hit-testing off. EndPrint drops the font.
 */
#include "summary/GraphPrinter.h"

#include "grid/GridSettings.h"
#include "summary/GraphLayout.h"
#include "summary/GraphView.h"

#include <QPainter>
#include <QPrinter>

CGraphPrinter::CGraphPrinter(CGraphView& view)
    : m_view(view)
{
}

int CGraphPrinter::BeginPrint(QPrinter& printer)
{
    m_font = QFont(CGridSettings::Current().ViewFont(), &printer);
    const QRect rcPaper = printer.paperRect(QPrinter::DevicePixel).toRect();
    QRect rcPage = printer.pageRect(QPrinter::DevicePixel).toRect();
    // The printable area relative to the paper's corner.
    rcPage.translate(-rcPaper.topLeft());
    m_rcDraw = CGraphLayout::PrintRect(rcPaper.width(), rcPaper.height(), rcPage, printer.logicalDpiX(),
                                       printer.logicalDpiY());
    // The graph always takes exactly one page, whatever its size.
    return 1;
}

void CGraphPrinter::PrintPage(QPainter& painter, int, int)
{
    // When the layout leaves no room on the page, nothing is drawn.
    if (m_rcDraw.isEmpty())
        return;
    painter.setFont(m_font);
    m_view.DrawGraph(painter, m_rcDraw, false);
}

void CGraphPrinter::EndPrint()
{
    m_font = QFont();
}
