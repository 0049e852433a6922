/*
 * Runs one pennyfold-cli command. Run picks the command word and puts a console message sink in
 * place of the previous one while the handler runs. Each handler parses its words with ParseArgs,
 * may pin the clock with ApplyToday, and opens the ledger through OpenLedger, where --password
 * answers any prompt. It then prints tab-separated UTF-8 text to stdout or saves a new ledger.
 * Messages raised by the document code collect in the sink: PrintWarnings first drains the
 * OK/Cancel questions to stderr, so that Failure can print the first message left, or a
 * string-table text.
 */
#include "cli/CliTool.h"

#include "cli/CliArgs.h"
#include "cli/CliMessageSink.h"
#include "memo/HolidayCalendar.h"
#include "model/CofferDoc.h"
#include "model/ColumnKind.h"
#include "persist/DocumentFile.h"
#include "persist/LedgerData.h"
#include "persist/TextFile.h"
#include "platform/Clock.h"
#include "platform/PasswordPrompt.h"
#include "platform/StringTable.h"
#include "register/BalanceList.h"
#include "register/PickCriteria.h"
#include "register/PickResult.h"
#include "register/RegFinder.h"
#include "summary/GraphReport.h"
#include "summary/SummaryReport.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {

const char* const kUsage =
    "usage: pennyfold-cli COMMAND ...\n"
    "  new OUT [--today YYYY-MM-DD]\n"
    "  convert IN OUT [--password P] [--new-password P] [--today YYYY-MM-DD]\n"
    "  show IN [--password P] [--symbols] [--yen]\n"
    "  check IN [--password P]\n"
    "  holidays YEAR\n"
    "  summary IN --mode day|month|year|quarter [--period YYYY[-MM]] [--currency N] [--password P]\n"
    "  graph IN --mode day|month|year|quarter [--period YYYY[-MM]] [--column TITLE] [--currency N] [--password P]\n"
    "  memo-export IN OUT\n"
    "  memo-import IN MEMOTEXT OUT\n"
    "  extract IN OUT [--category NAME] [--currency SYMBOL] [--text TEXT] [--word] [--password P]\n"
    "  balances IN [--password P]\n";

// A line's error bits with their messages, in ascending message order.
struct ErrorBit
{
    // A single RF_ flag bit, tested against a line's m_nFlags.
    std::int32_t nBit;
    // String-table id: show prints only its number, check prints its number and its loaded text.
    int nID;
};
// show and check walk this array in order, so a line with several error bits lists them in this
// order, and only the bits named here are ever printed.
const ErrorBit kErrorBits[] = {
    {CReceipt::RF_BALANCE_MISMATCH, IDS_ERR_BALANCE},
    {CReceipt::RF_DATE_REVERSED, IDS_ERR_DATE_REVERSED},
    {CReceipt::RF_BUDGET_UNKNOWN, IDS_ERR_BUDGET_CATEGORY},
    {CReceipt::RF_RAW_TEXT, IDS_ERR_RAW_TEXT},
    {CReceipt::RF_BUDGET_TWICE, IDS_ERR_BUDGET_TWICE},
    {CReceipt::RF_EXCHANGE_UNPAIRED, IDS_ERR_EXCHANGE},
};

// One printed line per record and one field per column: no field carries a
// TAB, CR or LF of its own.
QString OneLine(QString str)
{
    // Each TAB, CR or LF becomes one space, so the length is unchanged: "a\tb\r\nc" becomes "a b
    // c". Other control characters pass through.
    for (QChar& c : str) {
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    }
    return str;
}

} // namespace

int CCliTool::Run(const QStringList& args)
{
    // With no command word, the usage goes to stderr and the status is 2, as for an unknown
    // command.
    if (args.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const QString& cmd = args.first();
    // Help is answered before the sink is installed, printing the usage to stdout with status 0.
    if (cmd == QLatin1String("--help") || cmd == QLatin1String("-h") || cmd == QLatin1String("help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    CCliMessageSink sink;
    // Every message box raised during the command is collected in sink instead of being shown.
    // m_pSink lets PrintWarnings and Failure read it, and it is cleared again before sink goes out
    // of scope.
    IMessageSink* pPrevious = CMessageBox::SetSink(&sink);
    m_pSink = &sink;
    const QStringList rest = args.mid(1);
    // Stays 2 when no command word matches, after the unknown-command message is printed.
    int nStatus = 2;
    if (cmd == QLatin1String("new"))
        nStatus = New(rest);
    else if (cmd == QLatin1String("convert"))
        nStatus = Convert(rest);
    else if (cmd == QLatin1String("show"))
        nStatus = Show(rest);
    else if (cmd == QLatin1String("check"))
        nStatus = Check(rest);
    else if (cmd == QLatin1String("holidays"))
        nStatus = Holidays(rest);
    else if (cmd == QLatin1String("summary"))
        nStatus = Summary(rest);
    else if (cmd == QLatin1String("graph"))
        nStatus = Graph(rest);
    else if (cmd == QLatin1String("memo-export"))
        nStatus = MemoExport(rest);
    else if (cmd == QLatin1String("memo-import"))
        nStatus = MemoImport(rest);
    else if (cmd == QLatin1String("extract"))
        nStatus = Extract(rest);
    else if (cmd == QLatin1String("balances"))
        nStatus = Balances(rest);
    else
        std::fprintf(stderr, "pennyfold-cli: unknown command '%s'\n%s", cmd.toUtf8().constData(), kUsage);
    m_pSink = nullptr;
    CMessageBox::SetSink(pPrevious);
    // Print writes into stdout's buffer with fwrite; flushing here sends the whole output out
    // before Run returns.
    std::fflush(stdout);
    return nStatus;
}

bool CCliTool::ParseArgs(CCliArgs& cli, const QStringList& args, const QStringList& valueOptions,
                         const QStringList& switches, int nPositional)
{
    // On a mismatch, the parser's error and the usage both go to stderr; each caller turns false
    // into status 2.
    if (cli.Parse(args, valueOptions, switches, nPositional))
        return true;
    std::fprintf(stderr, "pennyfold-cli: %s\n%s", cli.Error().toUtf8().constData(), kUsage);
    return false;
}

bool CCliTool::ApplyToday(const CCliArgs& cli)
{
    // Without --today the clock is left as it is, and this counts as success.
    if (!cli.Has(QStringLiteral("today")))
        return true;
    // Only the YYYY-MM-DD form gives a valid date; an impossible day such as 2024-02-30 is invalid
    // and makes the caller return 2.
    const QDate date = QDate::fromString(cli.Value(QStringLiteral("today")), Qt::ISODate);
    if (!date.isValid()) {
        std::fprintf(stderr, "pennyfold-cli: --today needs a date YYYY-MM-DD\n");
        return false;
    }
    // Midday, well clear of the 06:00 change of the working day.
    CClock::SetNow(QDateTime(date, QTime(12, 0)));
    return true;
}

bool CCliTool::OpenLedger(CCofferDoc& doc, const QString& strPath, const CCliArgs& cli)
{
    // Without --password an enciphered file's prompt is cancelled.
    CFixedPasswordPrompt prompt(cli.Value(QStringLiteral("password")), !cli.Has(QStringLiteral("password")));
    // Declared after prompt, so it is destroyed first and never refers to a prompt that is already
    // gone.
    CScopedPasswordPrompt scoped(&prompt);
    return CDocumentFile::Open(doc, strPath);
}

bool CCliTool::SaveLedger(CCofferDoc& doc, const QString& strPath)
{
    // Warnings are printed whether or not the save worked; other messages stay in the sink for
    // Failure.
    const bool bSaved = CDocumentFile::Save(doc, strPath);
    PrintWarnings();
    return bSaved;
}

void CCliTool::PrintWarnings()
{
    // Outside Run the pointer is null, and there is nothing to print.
    if (!m_pSink)
        return;
    // i advances only past kept entries, because after removeAt the next entry moves into slot i.
    // m_texts and m_types are parallel lists and lose the same index together.
    for (qsizetype i = 0; i < m_pSink->m_texts.size();) {
        // Only OK/Cancel questions count as warnings; any other message type stays in the sink.
        if ((m_pSink->m_types[i] & MB_TYPEMASK) != MB_OKCANCEL) {
            ++i;
            continue;
        }
        std::fprintf(stderr, "pennyfold-cli: warning: %s\n", OneLine(m_pSink->m_texts[i]).toUtf8().constData());
        m_pSink->m_texts.removeAt(i);
        m_pSink->m_types.removeAt(i);
    }
}

int CCliTool::Failure(int nID)
{
    // A message from the sink wins over nID, and only the first one is printed. With neither,
    // nothing is printed, but the status is still 1.
    QString strText;
    if (m_pSink && !m_pSink->m_texts.isEmpty())
        strText = m_pSink->m_texts.first();
    else if (nID != 0)
        strText = CStringTable::Load(nID);
    if (!strText.isEmpty())
        std::fprintf(stderr, "%s\n", strText.toUtf8().constData());
    return 1;
}

void CCliTool::Print(const QString& str)
{
    const QByteArray bytes = str.toUtf8();
    // The bytes are written as they are: no newline is added and no locale conversion is done.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

int CCliTool::New(const QStringList& args)
{
    CCliArgs cli;
    if (!ParseArgs(cli, args, {QStringLiteral("today")}, {}, 1) || !ApplyToday(cli))
        return 2;
    CCofferDoc doc;
    // A failed new document reports the save-failed text unless the sink already holds a message.
    if (!doc.OnNewDocument())
        return Failure(AFX_IDP_FAILED_TO_SAVE_DOC);
    // Failure() with no id prints the sink's first message, or nothing.
    return SaveLedger(doc, cli.Positional(0)) ? 0 : Failure();
}

int CCliTool::Convert(const QStringList& args)
{
    CCliArgs cli;
    if (!ParseArgs(cli, args, {QStringLiteral("password"), QStringLiteral("new-password"), QStringLiteral("today")},
                   {}, 2)
        || !ApplyToday(cli))
        return 2;
    CCofferDoc doc;
    if (!OpenLedger(doc, cli.Positional(0), cli))
        return Failure();
    // Without --new-password, doc.m_strPassword is left as opening set it.
    if (cli.Has(QStringLiteral("new-password")))
        doc.m_strPassword = cli.Value(QStringLiteral("new-password"));
    return SaveLedger(doc, cli.Positional(1)) ? 0 : Failure();
}

int CCliTool::Show(const QStringList& args)
{
    CCliArgs cli;
    if (!ParseArgs(cli, args, {QStringLiteral("password")}, {QStringLiteral("symbols"), QStringLiteral("yen")}, 1))
        return 2;
    CCofferDoc doc;
    if (!OpenLedger(doc, cli.Positional(0), cli))
        return Failure();
    const bool bSymbol = cli.Has(QStringLiteral("symbols"));
    const bool bYen = cli.Has(QStringLiteral("yen"));
    // --yen is refused before any line is printed when the document says yen cannot be shown.
    if (bYen && !doc.CanShowYen())
        return Failure(IDS_YEN_VIEW_REFUSED);

    // Column order of each printed line after its row number.
    static const int kKinds[] = {COL_DATE, COL_CATEGORY, COL_IN, COL_OUT, COL_ACCOUNT, COL_BALANCE, COL_DESCRIPTION};
    QString out;
    // Each line holds the row number, seven tab-separated cells, a tab, then the comma-separated
    // error ids, which are empty when no listed bit is set. For example, a line with balance and
    // raw-text errors ends in a tab, IDS_ERR_BALANCE's number, a comma and IDS_ERR_RAW_TEXT's
    // number.
    for (int nRow = 0; nRow < doc.GetLineCount(); ++nRow) {
        out += QString::number(nRow);
        for (int nKind : kKinds) {
            out += QLatin1Char('\t');
            out += OneLine(doc.GetCellText(nRow, nKind, bSymbol, bYen));
        }
        out += QLatin1Char('\t');
        const std::int32_t nFlags = doc.GetLine(nRow)->m_nFlags;
        bool bFirst = true;
        for (const ErrorBit& e : kErrorBits) {
            if (nFlags & e.nBit) {
                if (!bFirst)
                    out += QLatin1Char(',');
                out += QString::number(e.nID);
                bFirst = false;
            }
        }
        out += QLatin1Char('\n');
        // Once the buffer passes 65536 UTF-16 units it is printed and emptied, which keeps memory
        // bounded on long ledgers. The remainder is printed after the loop.
        if (out.size() > 1 << 16) {
            Print(out);
            out.clear();
        }
    }
    Print(out);
    return 0;
}

int CCliTool::Check(const QStringList& args)
{
    CCliArgs cli;
    if (!ParseArgs(cli, args, {QStringLiteral("password")}, {}, 1))
        return 2;
    CCofferDoc doc;
    if (!OpenLedger(doc, cli.Positional(0), cli))
        return Failure();
    QString out;
    for (int nRow = 0; nRow < doc.GetLineCount(); ++nRow) {
        const std::int32_t nFlags = doc.GetLine(nRow)->m_nFlags;
        // Lines with no bit inside RF_ERROR_MASK print nothing.
        if ((nFlags & CReceipt::RF_ERROR_MASK) == 0)
            continue;
        for (const ErrorBit& e : kErrorBits) {
            // One output line per set bit: row, id and message text, tab-separated.
            if (nFlags & e.nBit)
                out += QStringLiteral("%1\t%2\t%3\n").arg(nRow).arg(e.nID).arg(OneLine(CStringTable::Load(e.nID)));
        }
    }
    Print(out);
    return 0;
}

int CCliTool::Holidays(const QStringList& args)
{
    CCliArgs cli;
    if (!ParseArgs(cli, args, {}, {}, 1))
        return 2;
    bool bNumber = false;
    const QString strYear = cli.Positional(0);
    const int nYear = strYear.toInt(&bNumber);
    // bNumber is tested first, so front() is never reached on an empty word. The digit test
    // refuses a leading sign that toInt accepts: "+2024" parses to 2024 but is refused.
    if (!bNumber || !strYear.front().isDigit() || nYear < CHolidayCalendar::FIRST_YEAR
        || nYear > CHolidayCalendar::LAST_YEAR) {
        std::fprintf(stderr, "pennyfold-cli: YEAR must be a year from %d to %d\n", CHolidayCalendar::FIRST_YEAR,
                     CHolidayCalendar::LAST_YEAR);
        return 2;
    }
    QString out;
    // One line per holiday: the ISO date, a tab and the name.
    for (const auto& [date, strName] : CHolidayCalendar::HolidaysOfYear(nYear))
        out += date.toString(Qt::ISODate) % QLatin1Char('\t') % strName % QLatin1Char('\n');
    Print(out);
    return 0;
}

int CCliTool::OpenReport(const QStringList& args, const QStringList& extraOptions, CCliArgs& cli, CCofferDoc& doc,
                         int& nMode, PackedDate& period, int& nCur)
{
    // The options summary and graph share; graph appends "column" through extraOptions.
    const QStringList options = QStringList{QStringLiteral("mode"), QStringLiteral("period"), QStringLiteral("currency"),
                                            QStringLiteral("password"), QStringLiteral("today")}
                                + extraOptions;
    if (!ParseArgs(cli, args, options, {}, 1) || !ApplyToday(cli))
        return 2;
    // --mode is required; a missing or unknown mode is a usage error.
    if (!cli.Has(QStringLiteral("mode")) || !CSummaryReport::ParseMode(cli.Value(QStringLiteral("mode")), nMode)) {
        std::fprintf(stderr, "pennyfold-cli: --mode must be day, month, year or quarter\n");
        return 2;
    }
    // ParsePeriod gets --period's value even when the option was not given, and decides for the
    // mode whether that value fits.
    if (!CSummaryReport::ParsePeriod(cli.Value(QStringLiteral("period")), nMode, period)) {
        std::fprintf(stderr, "pennyfold-cli: --period must be YYYY-MM for day, YYYY for month\n");
        return 2;
    }
    // The file is read only after mode and period pass, so those usage errors never open the
    // ledger.
    if (!OpenLedger(doc, cli.Positional(0), cli))
        return Failure();
    // Currency 0 unless --currency is given. Its check needs the opened ledger's currency list, so
    // it comes last.
    nCur = 0;
    if (cli.Has(QStringLiteral("currency"))
        && !CSummaryReport::ParseCurrency(cli.Value(QStringLiteral("currency")), doc, nCur)) {
        std::fprintf(stderr, "pennyfold-cli: --currency must be a currency number of the ledger (0 .. %d)\n",
                     int(doc.Currencies().size()) - 1);
        return 2;
    }
    // -1 is never an exit status, so callers go on only on -1. This function never returns 0.
    return -1;
}

int CCliTool::Summary(const QStringList& args)
{
    CCliArgs cli;
    CCofferDoc doc;
    int nMode = 0;
    PackedDate period = 0;
    int nCur = 0;
    if (const int nExit = OpenReport(args, {}, cli, doc, nMode, period, nCur); nExit >= 0)
        return nExit;
    Print(CSummaryReport::Text(doc, nMode, period, nCur));
    return 0;
}

int CCliTool::Graph(const QStringList& args)
{
    CCliArgs cli;
    CCofferDoc doc;
    int nMode = 0;
    PackedDate period = 0;
    int nCur = 0;
    if (const int nExit = OpenReport(args, {QStringLiteral("column")}, cli, doc, nMode, period, nCur); nExit >= 0)
        return nExit;
    int nColumn = 0;
    // The column title can only be matched once the ledger is open, so it is resolved after
    // OpenReport.
    if (!CGraphReport::FindColumn(doc, cli.Value(QStringLiteral("column")), nColumn)) {
        std::fprintf(stderr, "pennyfold-cli: --column names no column of the graph: '%s'\n",
                     cli.Value(QStringLiteral("column")).toUtf8().constData());
        return 2;
    }
    Print(CGraphReport::Text(doc, nMode, period, nColumn, nCur));
    return 0;
}

int CCliTool::MemoExport(const QStringList& args)
{
    CCliArgs cli;
    if (!ParseArgs(cli, args, {QStringLiteral("password")}, {}, 2))
        return 2;
    CCofferDoc doc;
    if (!OpenLedger(doc, cli.Positional(0), cli))
        return Failure();
    // The warnings the export raised are printed before success is judged, so a failure still
    // finds its own message first.
    const bool bExported = CDocumentFile::ExportMemo(doc, cli.Positional(1));
    PrintWarnings();
    return bExported ? 0 : Failure(IDS_EXPORT_FAILED);
}

int CCliTool::MemoImport(const QStringList& args)
{
    CCliArgs cli;
    if (!ParseArgs(cli, args, {QStringLiteral("password")}, {}, 3))
        return 2;
    CCofferDoc doc;
    if (!OpenLedger(doc, cli.Positional(0), cli))
        return Failure();
    QFile file(cli.Positional(1));
    if (!file.open(QIODevice::ReadOnly))
        return Failure(IDS_IMPORT_FAILED);
    const QByteArray bytes = file.readAll();
    // A leading FF FE byte pair, the UTF-16 little-endian byte-order mark, selects UTF-16 reading;
    // any other start is read the other way.
    const bool bUtf16 = bytes.startsWith("\xFF\xFE");
    CLedgerData read;
    // Bad text is reported by a throw. Any exception becomes an import failure, and nothing is
    // saved.
    try {
        CTextFile::ReadTextLines(bytes, bUtf16, read);
    } catch (...) {
        return Failure(IDS_IMPORT_FAILED);
    }
    // Only the daily memo part of what was read replaces the ledger's memo; the rest of read is
    // dropped.
    doc.m_memo.Replace(std::move(read.m_daily));
    return SaveLedger(doc, cli.Positional(2)) ? 0 : Failure();
}

int CCliTool::Extract(const QStringList& args)
{
    CCliArgs cli;
    if (!ParseArgs(cli, args,
                   {QStringLiteral("category"), QStringLiteral("currency"), QStringLiteral("text"),
                    QStringLiteral("password")},
                   {QStringLiteral("word")}, 2))
        return 2;
    CCofferDoc doc;
    if (!OpenLedger(doc, cli.Positional(0), cli))
        return Failure();

    // Currency and category are named as the criteria dialog lists them.
    CPickCriteria criteria;
    // Empty when --text is absent.
    criteria.m_strText = cli.Value(QStringLiteral("text"));
    criteria.m_bWord = cli.Has(QStringLiteral("word"));
    if (cli.Has(QStringLiteral("currency"))) {
        const QString strSymbol = cli.Value(QStringLiteral("currency"));
        const std::vector<CCurFmt>& curs = doc.Currencies();
        // Compared against the symbol in the form the criteria dialog lists it, not the stored
        // one; the first match wins.
        const auto it = std::find_if(curs.begin(), curs.end(), [&](const CCurFmt& cur) {
            return CPickCriteria::ListedSymbol(cur.m_strSymbol) == strSymbol;
        });
        if (it == curs.end()) {
            std::fprintf(stderr, "pennyfold-cli: --currency names no currency of the ledger: '%s'\n",
                         strSymbol.toUtf8().constData());
            return 2;
        }
        // The criteria take the currency's position in the ledger's list, not its symbol.
        criteria.m_nCur = int(it - curs.begin());
    }
    if (cli.Has(QStringLiteral("category"))) {
        const QString strName = cli.Value(QStringLiteral("category"));
        const std::vector<CCategory>& cats = doc.Categories();
        // An exact, case-sensitive name match; the first category with that name wins.
        const auto it =
            std::find_if(cats.begin(), cats.end(), [&](const CCategory& cat) { return cat.m_strName == strName; });
        if (it == cats.end()) {
            std::fprintf(stderr, "pennyfold-cli: --category names no category of the ledger: '%s'\n",
                         strName.toUtf8().constData());
            return 2;
        }
        criteria.m_nCat = int(it - cats.begin());
    }

    // Every line from 0 to the line count is searched. The result is kept on doc, the source
    // handed to result below.
    doc.m_picked = CRegFinder::Extract(doc.Lines(), criteria, 0, doc.GetLineCount());
    if (doc.m_picked.empty())
        return Failure(IDS_NO_DATA_TO_SHOW);
    // The new ledger takes the result and copies of the lists, as "結果から新規作成" makes it.
    CCofferDoc result;
    // The source is set before OnNewDocument, the step that builds the new ledger from it.
    result.SetPendingSource(&doc);
    if (!result.OnNewDocument())
        return Failure(AFX_IDP_FAILED_TO_SAVE_DOC);
    return SaveLedger(result, cli.Positional(1)) ? 0 : Failure();
}

int CCliTool::Balances(const QStringList& args)
{
    CCliArgs cli;
    if (!ParseArgs(cli, args, {QStringLiteral("password")}, {}, 1))
        return 2;
    CCofferDoc doc;
    if (!OpenLedger(doc, cli.Positional(0), cli))
        return Failure();
    // The balance list covers every line of the ledger.
    const CPickResult list(doc, CBalanceList::Build(doc, 0, doc.GetLineCount()));
    if (list.Count() == 0)
        return Failure(IDS_NO_DATA_TO_SHOW);
    // The list's columns without the income and expense columns, which it hides.
    static const int kKinds[] = {COL_DATE, COL_CATEGORY, COL_ACCOUNT, COL_BALANCE, COL_DESCRIPTION};
    QString out;
    for (int nRow = 0; nRow < list.Count(); ++nRow) {
        for (int nKind : kKinds) {
            // The tab goes before every column except the first one, COL_DATE, so lines neither
            // start nor end with a tab.
            if (nKind != kKinds[0])
                out += QLatin1Char('\t');
            out += OneLine(list.CellText(nRow, nKind));
        }
        out += QLatin1Char('\n');
    }
    Print(out);
    return 0;
}
