/*
 * Forwards the grid's view font and cell gap queries to the application object.
 */
#include "app/AppGridSettings.h"

#include "app/CofferApp.h"

QFont CAppGridSettings::ViewFont() const
{
    return m_app.ViewFont();
}

int CAppGridSettings::CellGap() const
{
    return m_app.CellGap();
}
