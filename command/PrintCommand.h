#pragma once

class IPrintSource;
class QWidget;

// 57607 print, 57608 quick print and 57609 preview of a view that prints: the print job
// for the command, and the reason shown when it fails.
class CPrintCommand
{
public:
    static void Run(int nID, IPrintSource& source, QWidget* pParent);
};
