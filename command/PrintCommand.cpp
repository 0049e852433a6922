/*
 * Runs the print job that a print command names, and shows the job's last error in a message box
 * when the job reports failure.
 */
#include "command/PrintCommand.h"

#include "command/CommandIds.h"
#include "grid/PrintJob.h"
#include "platform/MessageBox.h"

void CPrintCommand::Run(int nID, IPrintSource& source, QWidget* pParent)
{
    // Preview returns no result, so this starting value keeps the preview branch from ever showing
    // an error.
    CPrintJob::EResult result = CPrintJob::PRINTED;
    if (nID == ID_FILE_PRINT)
        result = CPrintJob::Print(source, pParent);
    else if (nID == ID_FILE_PRINT_DIRECT)
        result = CPrintJob::QuickPrint(source, pParent);
    else
        CPrintJob::Preview(source, pParent);
    if (result == CPrintJob::FAILED)
        CMessageBox::ShowText(CPrintJob::LastError(), MB_ICONEXCLAMATION);
}
