#pragma once

#include "grid/GridSettings.h"

class CCofferApp;

// The grids' settings as the application holds them: the view font chosen in the options
// and the stored cell gap. Installed for the life of the application.
class CAppGridSettings : public CGridSettings
{
public:
    explicit CAppGridSettings(const CCofferApp& app) : m_app(app) {}

    QFont ViewFont() const override;
    int CellGap() const override;

private:
    const CCofferApp& m_app;
};
