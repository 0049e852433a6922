/*
 * Turns the program's argument list into a CCommandLine: the print mode and its target, the
 * forward flag, the one file to open, the arguments it skips and a usage error. IsForwardablePath
 * checks a path before it is handed on.
 */
#include "app/CommandLine.h"

#include <QDir>

CCommandLine CCommandLine::Parse(const QStringList& arguments)
{
    CCommandLine line;
    // Once "--" has been seen, every later argument counts as a path, even one that starts with a
    // dash.
    bool bOptions = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& strArg = arguments.at(i);
        if (bOptions && strArg == QLatin1String("--print")) {
            line.m_nPrint = PRINT_DEFAULT;
            continue;
        }
        if (bOptions && (strArg == QLatin1String("--print-to") || strArg == QLatin1String("--pdf"))) {
            line.m_nPrint = strArg == QLatin1String("--pdf") ? PRINT_PDF : PRINT_TO;
            // A value option at the very end keeps its print mode but records an error, so the
            // check after the loop leaves that error in place.
            if (i + 1 >= arguments.size()) {
                line.m_strUsageError = strArg + QStringLiteral(" の後に指定がありません。");
                continue;
            }
            line.m_strPrintTarget = arguments.at(++i);
            continue;
        }
        if (bOptions && strArg == QLatin1String("--")) {
            bOptions = false;
            continue;
        }
        if (bOptions && strArg == QLatin1String("--forward")) {
            line.m_bForward = true;
            continue;
        }
        // A lone "-" is not an option and falls through to be taken as a path.
        if (bOptions && strArg.startsWith(QLatin1Char('-')) && strArg.size() > 1) {
            line.m_ignored.append(strArg);
            continue;
        }
        // The first path counts; the program opens one file per start.
        if (line.m_strFile.isEmpty())
            line.m_strFile = strArg;
        else
            line.m_ignored.append(strArg);
    }
    // Example: "--print" with no file gives PRINT_DEFAULT and an empty m_strFile, so this error is
    // set. "--pdf" with no value has already set its own error and is not overwritten.
    if (line.m_nPrint != PRINT_NONE && line.m_strUsageError.isEmpty() && line.m_strFile.isEmpty())
        line.m_strUsageError = QStringLiteral("印刷する出納帳のファイルを指定してください。");
    return line;
}

bool CCommandLine::IsForwardablePath(const QString& strPath)
{
    // Rejected: empty paths, paths longer than MAX_FORWARD_PATH, C0 control characters, DEL, C1
    // control characters (0x80 to 0x9F) and, at the end, relative paths.
    if (strPath.isEmpty() || strPath.size() > MAX_FORWARD_PATH)
        return false;
    for (const QChar ch : strPath) {
        const char16_t c = ch.unicode();
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            return false;
    }
    return QDir::isAbsolutePath(strPath);
}
