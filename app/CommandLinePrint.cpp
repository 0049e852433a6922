/*
 * Prints a ledger named on the command line without showing a window. It sets up a printer for PDF
 * output, a named printer or the default one, then starts a hidden application to open the file.
 * It runs a print job over a register view of the ledger in front, or of the first one. Each
 * failure writes one line to stderr and returns exit code 1.
 */
#include "app/CommandLinePrint.h"

#include "app/CofferApp.h"
#include "app/CommandLine.h"
#include "app/LedgerSession.h"
#include "grid/PrintJob.h"
#include "register/CofferView.h"
#include "register/RegPrinter.h"

#include <QPrinter>

#include <cstdio>

namespace {

// Writes the text in the local 8-bit encoding after the program's prefix, and returns 1 so that
// callers can return it as the exit code.
int Fail(const QString& strText)
{
    std::fprintf(stderr, "pennyfold: %s\n", strText.toLocal8Bit().constData());
    return 1;
}

} // namespace

int CCommandLinePrint::Run(const CCommandLine& line, const QStringList& arguments)
{
    // A parse error ends the run before any printer or ledger is touched.
    if (!line.m_strUsageError.isEmpty())
        return Fail(line.m_strUsageError);

    QPrinter printer(QPrinter::HighResolution);
    switch (line.m_nPrint) {
    case CCommandLine::PRINT_PDF:
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(line.m_strPrintTarget);
        break;
    case CCommandLine::PRINT_TO:
        printer.setPrinterName(line.m_strPrintTarget);
        // A name the system does not know can leave another printer selected, so the name read
        // back has to match the one asked for.
        if (!printer.isValid() || printer.printerName() != line.m_strPrintTarget)
            return Fail(QStringLiteral("プリンター「%1」が見つかりません。").arg(line.m_strPrintTarget));
        break;
    default:
        // Without a target, the default printer must be valid and native; anything else fails
        // here.
        if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat)
            return Fail(QStringLiteral("通常使うプリンターが設定されていません。"));
        break;
    }

    // The opening reports a bad file itself; without a message sink the text goes to stderr.
    CCofferApp coffer;
    // bShow false keeps the frame hidden. An empty session list means the file could not be
    // opened.
    if (!coffer.InitInstance(arguments, false) || coffer.Sessions().isEmpty())
        return Fail(QStringLiteral("%1 を開けませんでした。").arg(line.m_strFile));
    CLedgerSession* pSession = coffer.ActiveSession() ? coffer.ActiveSession() : coffer.Sessions().constFirst();

    int nResult = 0;
    {
        CCofferView view(pSession->Document());
        CRegPrinter source(view);
        if (CPrintJob::Run(source, printer, nullptr, false) != CPrintJob::PRINTED)
            nResult = Fail(CPrintJob::LastError());
    }
    return nResult;
}
