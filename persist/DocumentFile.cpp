/*
 * Moves a ledger document between files, memory and the document object. Open reads the whole file
 * and hands the bytes to Load. Load picks a reader from the header kind: native and legacy ledgers
 * go through CLedgerFile::Read, and any other kind is first searched for an OFX statement. The
 * result code then either imports, fails through Fail, or installs the data in the document. Save
 * and ExportMemo first ask ConfirmReadBack about lines a text form would not give back, then write
 * through CSafeFile, and only a native save changes the document's path and saved state.
 */
#include "persist/DocumentFile.h"

#include "model/CofferDoc.h"
#include "persist/ArchiveException.h"
#include "persist/LedgerFile.h"
#include "persist/LedgerHeader.h"
#include "persist/LegacyImport.h"
#include "persist/OfxImport.h"
#include "persist/SafeFile.h"
#include "persist/TextFile.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <QFile>
#include <QStringList>

#include <utility>

namespace {

// Shows up to two boxes in a fixed order: the caller's own message with its box type, then the
// framework-style report with the default type. A zero number skips that box. The result is always
// false, so each failure path can end in a single `return Fail(...)`.
bool Fail(int nOwnMessage, unsigned nOwnType, int nReport)
{
    if (nOwnMessage != 0)
        AppMessageBox(nOwnMessage, nOwnType);
    // A refusal the user already read (a wrong password) needs no second box.
    if (nReport != 0)
        AppMessageBox(nReport);
    return false;
}

} // namespace

bool CDocumentFile::Open(CCofferDoc& doc, const QString& strPath, bool* pbBalanceEntry)
{
    QFile file(strPath);
    // An unopenable file gets only the generic open-failed report, with no message of its own.
    if (!file.open(QIODevice::ReadOnly))
        return Fail(0, MB_OK, AFX_IDP_FAILED_TO_OPEN_DOC);
    // Read into memory, not mapped: a mapped file that another program shortens while it is
    // read would end the program instead of giving a format error.
    const QByteArray bytes = file.readAll();
    // A read error after a successful open is reported the same way, so bytes from a partial read
    // are never parsed.
    if (file.error() != QFileDevice::NoError)
        return Fail(0, MB_OK, AFX_IDP_FAILED_TO_OPEN_DOC);
    return Load(doc, bytes, strPath, pbBalanceEntry);
}

bool CDocumentFile::Load(CCofferDoc& doc, QByteArrayView bytes, const QString& strPath, bool* pbBalanceEntry)
{
    CLedgerData data;
    QString strPassword;
    qsizetype nStart = 0;
    // Starts as NeedsOfxImport because the statement branch below skips Read; the switch then
    // takes the OFX case for it.
    CLedgerFile::Result result = CLedgerFile::NeedsOfxImport;
    // Statements in the newer XML form are recognised too, so that users of banks that
    // send only that form can open them like the SGML ones.
    const CLedgerHeader::Kind kind = CLedgerHeader::Recognise(bytes);
    // Native and legacy headers never search for a statement (-1). For other kinds, a negative
    // result from FindOfxStatement falls back to CLedgerFile::Read.
    const qsizetype nOfx =
        kind == CLedgerHeader::Native || kind == CLedgerHeader::Legacy ? -1 : FindOfxStatement(bytes);
    if (nOfx >= 0) {
        // The statement path seeds data through AddTextDefaults before the import adds lines and
        // categories. nStart keeps the statement's offset, so any bytes before it are skipped.
        CLedgerFile::AddTextDefaults(data);
        nStart = nOfx;
    } else {
        // Read may also answer that the bytes need the legacy or OFX import, and it sets nStart
        // for the latter.
        result = CLedgerFile::Read(bytes, strPath, data, strPassword, &nStart);
    }
    switch (result) {
    case CLedgerFile::Ok:
        break;
    case CLedgerFile::NeedsLegacyImport: {
        // The legacy import shows its own password message.
        const LegacyResult legacy = ImportLegacyLedger(strPath, bytes, data.m_lines, data.m_curs, data.m_cats);
        // Both report numbers are zero here, so nothing more is shown after the import's own
        // password message.
        if (legacy == LegacyResult::WrongPassword)
            return Fail(0, MB_OK, 0);
        if (legacy != LegacyResult::Ok)
            return Fail(0, MB_OK, LegacyResultMessage(legacy));
        break;
    }
    case CLedgerFile::NeedsOfxImport:
        // Example: a statement found at offset 120 is imported from byte 120 on; the bytes before
        // it are never looked at.
        ImportOfx(bytes.sliced(nStart), data.m_lines, data.m_cats);
        try {
            // Sorting the categories the import added can throw CArchiveException. The throw
            // becomes the invalid-format report instead of leaving Load.
            CLedgerFile::SortCategories(data);
        } catch (const CArchiveException&) {
            return Fail(0, MB_OK, AFX_IDP_FAILED_INVALID_FORMAT);
        }
        break;
    case CLedgerFile::VersionTooNew:
        return Fail(IDS_VERSION_TOO_NEW, MB_OK | MB_ICONSTOP, AFX_IDP_FAILED_TO_OPEN_DOC);
    case CLedgerFile::WrongPassword:
        return Fail(IDS_PASSWORD_MISMATCH, MB_OK | MB_ICONSTOP, 0);
    case CLedgerFile::Cancelled:
        return Fail(0, MB_OK, AFX_IDP_FAILED_TO_OPEN_DOC);
    case CLedgerFile::FormatError:
        return Fail(0, MB_OK, AFX_IDP_FAILED_INVALID_FORMAT);
    }

    // The document is touched only here, after every failing case has returned, so a failed load
    // leaves it unchanged. The password that Read gave (none for the imports) becomes the one
    // later saves encipher with.
    doc.Load(std::move(data));
    doc.m_strPassword = strPassword;
    // The result of FinishOpen is kept and handed out only through the optional pointer, after the
    // path is set.
    const bool bBalanceEntry = doc.FinishOpen();
    doc.SetPathName(strPath);
    if (pbBalanceEntry)
        *pbBalanceEntry = bBalanceEntry;
    return true;
}

bool CDocumentFile::ConfirmReadBack(const CCofferDoc& doc, CLedgerFile::Kind nKind)
{
    // The native form holds everything, so there is nothing to ask about.
    if (nKind == CLedgerFile::KIND_NATIVE)
        return true;
    // At most kNamed line numbers are spelled out; m_nCount still counts every affected line.
    constexpr size_t kNamed = 5;
    // A CSV file is checked against the register lines with their currencies and categories; any
    // other kind is checked as memo text.
    const CTextFile::CReadBack check = nKind == CLedgerFile::KIND_CSV
                                           ? CTextFile::CheckRegisterCsv(doc.Lines(), doc.Currencies(), doc.Categories(), kNamed)
                                           : CTextFile::CheckMemoText(doc.m_memo.m_daily, kNamed);
    if (check.m_nCount == 0)
        return true;
    // Lines of the file as a text editor counts them; the memo text starts with its header line.
    const size_t nFirst = nKind == CLedgerFile::KIND_CSV ? 1 : 2;
    QStringList names;
    for (size_t nPos : check.m_first)
        names << QStringLiteral("%1行目").arg(nPos + nFirst);
    QString strLines = names.join(QStringLiteral("、"));
    // Example: 8 affected lines with 5 of them named gives the five line numbers followed by " ほか
    // 3 行" (3 more).
    if (check.m_nCount > check.m_first.size())
        strLines += QStringLiteral(" ほか %1 行").arg(check.m_nCount - check.m_first.size());
    // Only OK continues. Cancel or any other answer returns false, and the caller then writes
    // nothing.
    return CMessageBox::ShowText(CStringTable::Load(IDS_TEXT_NOT_READ_BACK).arg(strLines),
                                 MB_OKCANCEL | MB_ICONEXCLAMATION)
           == IDOK;
}

bool CDocumentFile::Save(CCofferDoc& doc, const QString& strPath)
{
    // The form to write is decided by the target path alone, as is the question below.
    const CLedgerFile::Kind nKind = CLedgerFile::KindForPath(strPath);
    if (!ConfirmReadBack(doc, nKind))
        return false;
    QByteArray bytes;
    // LendContent hands the content to the lambda, which fills the captured bytes. The password is
    // applied only by the writer for the form that uses it.
    doc.LendContent([&](const CLedgerContent& content) {
        bytes = CLedgerFile::Write(nKind, content, doc.m_strPassword);
    });
    // An empty result from Write counts as a failed save, like a failed safe write, and shows the
    // one save-failed box.
    if (bytes.isEmpty() || !CSafeFile::Write(strPath, bytes)) {
        AppMessageBox(AFX_IDP_FAILED_TO_SAVE_DOC);
        return false;
    }
    if (nKind == CLedgerFile::KIND_NATIVE) {
        doc.SetPathName(strPath);
        doc.m_memo.SetSaved();
        doc.SetModifiedFlag(false);
    }
    return true;
}

bool CDocumentFile::ExportMemo(const CCofferDoc& doc, const QString& strPath)
{
    // The memo question is asked as for a ".csd" file, whatever extension strPath has.
    if (!ConfirmReadBack(doc, CLedgerFile::KIND_CSD))
        return false;
    if (!CSafeFile::Write(strPath, CTextFile::WriteMemoText(doc.m_memo.m_daily))) {
        AppMessageBox(IDS_EXPORT_FAILED);
        return false;
    }
    return true;
}

bool CDocumentFile::ImportMemo(CCofferDoc& doc, const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // Unlike an open failure, a read error after opening does show the import-failed report.
    if (file.error() != QFileDevice::NoError)
        return Fail(0, MB_OK, IDS_IMPORT_FAILED);
    CLedgerData data;
    QString strPassword;
    // Read is called without a start offset. The results that ask for the legacy or OFX import
    // fall to the default case and report import failure.
    switch (CLedgerFile::Read(bytes, strPath, data, strPassword)) {
    case CLedgerFile::Ok:
        break;
    case CLedgerFile::Cancelled:
        return false;
    case CLedgerFile::VersionTooNew:
        return Fail(IDS_VERSION_TOO_NEW, MB_OK | MB_ICONSTOP, IDS_IMPORT_FAILED);
    case CLedgerFile::WrongPassword:
        return Fail(IDS_PASSWORD_MISMATCH, MB_OK | MB_ICONSTOP, IDS_IMPORT_FAILED);
    default:
        return Fail(0, MB_OK, IDS_IMPORT_FAILED);
    }
    // Only the memo records are taken. The file's lines, categories and password are dropped, so
    // the document keeps its own password.
    doc.m_memo.Replace(std::move(data.m_daily));
    // The views rebuild as after a full refresh, and the frame titles follow.
    doc.UpdateAllViews(nullptr, SRefresh{});
    doc.UpdateFrameTitles();
    return true;
}

QByteArray CDocumentFile::NativeBytes(CCofferDoc& doc)
{
    // Same bytes as a native Save, but nothing is written to disk and no document state changes.
    // An empty result from Write is returned as it is.
    QByteArray bytes;
    doc.LendContent([&](const CLedgerContent& content) {
        bytes = CLedgerFile::Write(CLedgerFile::KIND_NATIVE, content, doc.m_strPassword);
    });
    return bytes;
}
