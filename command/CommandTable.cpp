/*
 * Builds, on first use, one static table from command id to SCommandInfo. Each entry holds the
 * menu text, a two-part prompt, a toolbar glyph, up to two shortcuts, the checkable flag, a themed
 * icon name and the owner that answers the command. Info, Contains, Shortcuts, Tip and Prompt only
 * read this table, and Info gives a default entry for unknown ids. The prompt text is split at its
 * first newline: the status-bar prompt comes before it and the tooltip after it.
 */
#include "command/CommandTable.h"

#include "command/CommandIds.h"

#include <QHash>
#include <vector>
#include <utility>

namespace {
QHash<int, SCommandInfo> BuildTable()
{
    QHash<int, SCommandInfo> table;
    // By default an entry has no glyph, no shortcut and is not checkable. insert replaces an
    // earlier entry with the same id, so a repeated add keeps only its last call and loses fields
    // set on the earlier entry, such as shortcut2.
    auto add = [&table](int nID, const char* szMenu, const char* szPrompt, const char* szGlyph = "",
                        QKeySequence key = QKeySequence(), bool bCheckable = false) {
        SCommandInfo info;
        info.nID = nID;
        info.strMenu = QString::fromUtf8(szMenu);
        info.strPrompt = QString::fromUtf8(szPrompt);
        info.strGlyph = QString::fromUtf8(szGlyph);
        info.shortcut = key;
        info.bCheckable = bCheckable;
        table.insert(nID, info);
    };

    add(ID_FILE_NEW, "新規作成(&N)", "新しいファイルを作成します\n新規作成", "新", QKeySequence::New);
    add(ID_FILE_OPEN, "開く(&O)...", "既存のファイルを開きます\n開く", "開", QKeySequence::Open);
    add(ID_FILE_CLOSE, "閉じる(&C)", "作業中のファイルを閉じます\n閉じる");
    add(ID_FILE_SAVE, "上書き保存(&S)", "作業中のファイルを上書きして保存します\n上書き保存", "保",
        QKeySequence::Save);
    add(ID_FILE_SAVE_AS, "名前を付けて保存(&A)...", "作業中のファイルを新しい名前で保存します\n名前を付けて保存");
    add(ID_FILE_PASSWORD, "パスワードの設定(&W)...", "ファイルのパスワードを設定します\nパスワード");
    add(ID_FILE_PRINT, "印刷(&P)...", "作業中のファイルを印刷します\n印刷", "印", QKeySequence::Print);
    add(ID_FILE_PRINT_PREVIEW, "印刷プレビュー(&V)", "印刷イメージを表示します\n印刷プレビュー");
    add(ID_FILE_PRINT_SETUP, "プリンターの設定(&R)...", "プリンターと印刷オプションを変更します\n印刷設定");
    add(ID_APP_EXIT, "アプリケーションの終了(&X)", "アプリケーションを終了します\n終了");

    add(ID_EDIT_UNDO, "元に戻す(&U)", "直前に行った動作を元に戻します\n元に戻す", "↶",
        QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Ctrl+Y is what a Japanese desktop user presses; Ctrl+Shift+Z is this platform's own.
    add(ID_EDIT_REDO, "やり直し(&R)", "直前に行った動作を繰り返します\nやり直し", "↷",
        QKeySequence(Qt::CTRL | Qt::Key_Y));
    // Set after add because add has no parameter for a second key; operator[] here finds the entry
    // just inserted.
    table[ID_EDIT_REDO].shortcut2 = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    add(ID_EDIT_CUT, "切り取り(&T)", "選択範囲を切り取ってクリップボードに移動します\n切り取り", "切",
        QKeySequence::Cut);
    add(ID_EDIT_COPY, "コピー(&C)", "選択範囲をコピーしてクリップボードに保存します\nコピー", "写",
        QKeySequence::Copy);
    add(ID_EDIT_PASTE, "貼り付け(&P)", "クリップボードの内容を挿入します\n貼り付け", "貼", QKeySequence::Paste);
    add(ID_EDIT_PASTE_SPECIAL, "内容を選択して貼り付け(&S)...", "貼り付ける内容を選んで貼り付けます\n内容を選択して貼り付け");
    add(ID_EDIT_CLEAR, "消去(&L)", "選択範囲を消去します\n消去", "", QKeySequence::Delete);
    add(ID_EDIT_INPUT, "入力(&I)...", "カーソル行の前に出納記録を入力します\n入力", "入", QKeySequence(Qt::Key_Insert));
    add(ID_EDIT_ADD, "追加(&A)...", "カーソル行の後に出納記録を追加します\n追加", "追");
    add(ID_EDIT_MODIFY, "修正(&E)...", "選択範囲を修正します\n修正", "", QKeySequence(Qt::Key_F2));
    add(ID_EDIT_MODIFY_ROW, "行修正(&M)...", "選択した行を修正します\n行修正", "行");
    add(ID_EDIT_BALANCE, "残高の入力(&B)...", "財布の残高を入力します\n残高の入力", "残");
    add(ID_EDIT_FIND, "検索(&F)...", "出納記録を検索します\n検索", "検", QKeySequence::Find);
    add(ID_EDIT_FIND_NEXT, "次検索(&N)", "次の一致する出納記録を検索します\n次検索", "次", QKeySequence(Qt::Key_F3));
    add(ID_EDIT_FIND_PREV, "前検索(&V)", "前の一致する出納記録を検索します\n前検索", "前",
        QKeySequence(Qt::SHIFT | Qt::Key_F3));
    add(ID_EDIT_EXTRACT, "データ抽出(&X)...", "条件に合う出納記録を抽出します\nデータ抽出", "抽");
    add(ID_EDIT_BALANCE_LIST, "残高(&L)...", "残高の一覧を表示します\n残高", "￥");

    add(ID_VIEW_REGISTER, "出納記録表示(&R)", "出納記録を表示します\n出納記録", "", QKeySequence(), true);
    add(ID_VIEW_SUMMARY, "集計表示(&S)", "集計表を表示します\n集計表", "", QKeySequence(), true);
    add(ID_VIEW_GRAPH, "グラフ表示(&G)", "グラフを表示します\nグラフ", "", QKeySequence(), true);
    add(ID_VIEW_MEMO, "メモ表示(&M)", "メモを表示します\nメモ", "", QKeySequence(), true);
    add(ID_PERIOD_MONTH, "１か月表示(&1)", "１か月分を表示します\n１か月", "", QKeySequence(), true);
    add(ID_PERIOD_YEAR, "１年表示(&2)", "１年分を表示します\n１年", "", QKeySequence(), true);
    add(ID_PERIOD_ALL, "全期間表示(&3)", "全期間を表示します\n全期間", "", QKeySequence(), true);
    add(ID_PERIOD_SERIAL, "連続表示(&4)", "指定の月から後を続けて表示します\n連続期間", "", QKeySequence(), true);
    add(ID_VIEW_YEN, "円換算表示(&Y)", "金額を円に換算して表示します\n円換算", "", QKeySequence(), true);
    add(ID_VIEW_FORMAT, "詳細設定(&D)...", "表示の書式を設定します\n書式設定");
    add(ID_MOVE_FIRST, "先頭(&T)", "先頭の行へ移動します\n先頭", "⇤", QKeySequence(Qt::CTRL | Qt::Key_Home));
    add(ID_MOVE_LAST, "末尾(&B)", "末尾の行へ移動します\n末尾", "⇥", QKeySequence(Qt::CTRL | Qt::Key_End));
    add(ID_MOVE_PREV_YEAR, "前年(&Y)", "前の年へ移動します\n前年", "«");
    add(ID_MOVE_NEXT_YEAR, "翌年(&E)", "次の年へ移動します\n翌年", "»");
    add(ID_MOVE_PREV_MONTH, "前月(&P)", "前の月へ移動します\n前月", "‹");
    add(ID_MOVE_NEXT_MONTH, "翌月(&N)", "次の月へ移動します\n翌月", "›");
    add(ID_MOVE_DATE, "日付指定(&D)...", "日付を指定して移動します\n日付指定", "日");
    add(ID_MOVE_PREV_CATEGORY, "前の費目(&C)", "前の費目へ移動します\n前の費目", "▲");
    add(ID_MOVE_NEXT_CATEGORY, "次の費目(&A)", "次の費目へ移動します\n次の費目", "▼");
    add(ID_MOVE_NEXT_CURRENCY, "次の通貨(&U)", "次の通貨へ移動します\n次の通貨", "＄");
    add(ID_MOVE_NEXT_ERROR, "次のエラー(&R)", "次のエラーのある項目へ移動します\n次のエラー");
    add(ID_MEMO_IMPORT, "インポート(&I)...", "メモデータをファイルから読み込みます\nインポート");
    add(ID_MEMO_EXPORT, "エクスポート(&E)...", "メモデータをファイルに書き出します\nエクスポート");

    add(ID_TOOL_CURRENCY, "通貨の設定(&C)...", "通貨の一覧を設定します\n通貨の設定");
    add(ID_TOOL_CATEGORY, "費目の設定(&D)...", "費目の一覧を設定します\n費目の設定");
    add(ID_TOOL_OPTIONS, "オプション(&O)...", "プログラムの設定を変更します\nオプション");
    add(ID_TOOL_CALENDAR, "カレンダー(&L)", "カレンダーを起動します\nカレンダー", "暦");
    add(ID_TOOL_CALCULATOR, "電卓(&K)", "電卓を起動します\n電卓", "電");
    add(ID_VIEW_CUSTOMIZE, "カスタマイズ...", "ツール バーの表示を変更します\nカスタマイズ", "設");
    add(ID_VIEW_TOOLBAR, "ツール バー(&T)", "ツール バーの表示/非表示を切り替えます\nツール バー", "",
        QKeySequence(), true);
    add(ID_VIEW_STATUS_BAR, "ステータス バー(&S)", "ステータス バーの表示/非表示を切り替えます\nステータス バー", "",
        QKeySequence(), true);
    add(ID_VIEW_NAVI_PANE, "ナビゲーション(&N)", "ナビゲーションの表示/非表示を切り替えます\nナビゲーション", "",
        QKeySequence(), true);

    add(ID_WINDOW_NEW, "新しいウィンドウを開く(&N)", "作業中のウィンドウを複写して表示します\n新しいウィンドウ");
    add(ID_WINDOW_MANAGER, "ウィンドウ(&W)...", "開いているウィンドウを管理します\nウィンドウ");

    add(ID_APP_ABOUT, "バージョン情報(&A)...", "プログラム情報、バージョン、著作権を表示します\nバージョン情報", "ｉ");
    add(ID_CONTEXT_HELP, "ヘルプ(&H)", "クリックした項目のヘルプを表示します\nヘルプ", "？",
        QKeySequence(Qt::SHIFT | Qt::Key_F1));
    add(ID_HELP_FINDER, "ヘルプ トピック(&T)", "ヘルプの目次を表示します\nヘルプ トピック", "", QKeySequence(Qt::Key_F1));
    add(ID_HELP, "ヘルプ", "ヘルプを表示します\nヘルプ");
    add(ID_DEFAULT_HELP, "ヘルプ", "ヘルプを表示します\nヘルプ");
    // Four recent-file entries with consecutive ids from ID_FILE_MRU_FILE1. Their menu text is
    // empty and their prompt has no newline, so Prompt returns the whole text and Tip an empty
    // one.
    for (int i = 0; i < 4; ++i)
        add(ID_FILE_MRU_FILE1 + i, "", "指定のファイルを開きます");

    // Themed icons where the desktop has one that says the same thing.
    const std::pair<int, const char*> icons[] = {
        { ID_FILE_NEW, "document-new" },       { ID_FILE_OPEN, "document-open" },
        { ID_FILE_SAVE, "document-save" },     { ID_FILE_SAVE_AS, "document-save-as" },
        { ID_FILE_PRINT, "document-print" },   { ID_FILE_PRINT_PREVIEW, "document-print-preview" },
        { ID_EDIT_CUT, "edit-cut" },           { ID_EDIT_COPY, "edit-copy" },
        { ID_EDIT_PASTE, "edit-paste" },       { ID_EDIT_UNDO, "edit-undo" },
        { ID_EDIT_REDO, "edit-redo" },         { ID_EDIT_CLEAR, "edit-delete" },
        { ID_EDIT_INPUT, "list-add" },         { ID_EDIT_MODIFY_ROW, "document-properties" },
        { ID_EDIT_FIND, "edit-find" },         { ID_EDIT_FIND_NEXT, "go-down" },
        { ID_EDIT_FIND_PREV, "go-up" },        { ID_EDIT_EXTRACT, "edit-find-replace" },
        { ID_MOVE_FIRST, "go-first" },         { ID_MOVE_LAST, "go-last" },
        { ID_MOVE_PREV_MONTH, "go-previous" }, { ID_MOVE_NEXT_MONTH, "go-next" },
        { ID_MOVE_DATE, "go-jump" },           { ID_TOOL_CALCULATOR, "accessories-calculator" },
        { ID_APP_ABOUT, "help-about" },        { ID_HELP_FINDER, "help-contents" },
        { ID_APP_EXIT, "application-exit" },
        // The year steps skip further than the month arrows; the calendar program is an
        // office calendar; customizing is the program's preferences; context help asks.
        { ID_MOVE_PREV_YEAR, "media-seek-backward" }, { ID_MOVE_NEXT_YEAR, "media-seek-forward" },
        { ID_TOOL_CALENDAR, "x-office-calendar" },    { ID_VIEW_CUSTOMIZE, "preferences-system" },
        { ID_CONTEXT_HELP, "help-faq" },
        // The four views, also the pictures of their windows.
        { ID_VIEW_REGISTER, "x-office-document" },  { ID_VIEW_SUMMARY, "x-office-spreadsheet" },
        { ID_VIEW_GRAPH, "x-office-presentation" }, { ID_VIEW_MEMO, "x-office-calendar" },
    };
    // Only ids already added get an icon: find is used instead of operator[], so a listed id with
    // no entry is skipped, not inserted.
    for (const auto& [nID, szName] : icons) {
        const auto it = table.find(nID);
        if (it != table.end())
            it->strIconName = QString::fromLatin1(szName);
    }

    // Each command has one owner on the route, answering both its state and its execution.
    const std::pair<ECommandOwner, std::vector<int>> owners[] = {
        { ECommandOwner::View,
          { ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_PASTE_SPECIAL, ID_EDIT_CLEAR, ID_EDIT_INPUT, ID_EDIT_ADD,
            ID_EDIT_MODIFY, ID_EDIT_MODIFY_ROW, ID_EDIT_FIND, ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREV, ID_EDIT_EXTRACT,
            ID_EDIT_BALANCE_LIST, ID_PERIOD_MONTH, ID_PERIOD_YEAR, ID_PERIOD_ALL, ID_PERIOD_SERIAL, ID_VIEW_YEN,
            ID_VIEW_FORMAT, ID_MOVE_FIRST, ID_MOVE_LAST, ID_MOVE_PREV_YEAR, ID_MOVE_NEXT_YEAR, ID_MOVE_PREV_MONTH,
            ID_MOVE_NEXT_MONTH, ID_MOVE_DATE, ID_MOVE_DATE_AT, ID_MOVE_PREV_CATEGORY, ID_MOVE_NEXT_CATEGORY,
            ID_MOVE_NEXT_CURRENCY, ID_MOVE_NEXT_ERROR, ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW,
            ID_MEMO_IMPORT, ID_MEMO_EXPORT } },
        { ECommandOwner::Document,
          { ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PASSWORD, ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_BALANCE,
            ID_TOOL_CURRENCY, ID_TOOL_CATEGORY, ID_TOOL_OPTIONS, ID_VIEW_REGISTER, ID_VIEW_SUMMARY, ID_VIEW_GRAPH,
            ID_VIEW_MEMO } },
        { ECommandOwner::Frame,
          { ID_FILE_CLOSE, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_NAVI_PANE, ID_VIEW_CUSTOMIZE, ID_WINDOW_NEW,
            ID_WINDOW_MANAGER, ID_CONTEXT_HELP, ID_NAVI_EXTRACT, ID_NAVI_BALANCE_LIST } },
        { ECommandOwner::App,
          { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_PRINT_SETUP, ID_APP_EXIT, ID_APP_ABOUT, ID_TOOL_CALENDAR,
            ID_TOOL_CALCULATOR, ID_HELP_FINDER, ID_HELP, ID_DEFAULT_HELP, ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 1,
            ID_FILE_MRU_FILE1 + 2, ID_FILE_MRU_FILE1 + 3 } },
    };
    // An id listed under two owners keeps the later one. An id not listed keeps the owner
    // SCommandInfo starts with, and an id with no entry is skipped as with the icons.
    for (const auto& [owner, ids] : owners) {
        for (int nID : ids) {
            const auto it = table.find(nID);
            if (it != table.end())
                it->owner = owner;
        }
    }
    return table;
}

const QHash<int, SCommandInfo>& Table()
{
    // A function-local static is built once, on the first call, with thread-safe initialisation
    // under C++ rules; later calls share it.
    static const QHash<int, SCommandInfo> table = BuildTable();
    return table;
}
} // namespace

const SCommandInfo& CCommandTable::Info(int nID)
{
    // Returned for ids not in the table, so callers always get an object to read, with
    // default-constructed fields such as empty strings and no shortcut.
    static const SCommandInfo empty;
    const auto it = Table().constFind(nID);
    return it == Table().constEnd() ? empty : *it;
}

bool CCommandTable::Contains(int nID)
{
    return Table().contains(nID);
}

QList<QKeySequence> CCommandTable::Shortcuts(const SCommandInfo& info)
{
    QList<QKeySequence> keys;
    // Empty sequences are left out, so the list holds zero, one or two keys. ID_EDIT_REDO gives
    // Ctrl+Y, then Ctrl+Shift+Z.
    if (!info.shortcut.isEmpty())
        keys.append(info.shortcut);
    if (!info.shortcut2.isEmpty())
        keys.append(info.shortcut2);
    return keys;
}

QString CCommandTable::Tip(const SCommandInfo& info)
{
    // The part after the first newline: for "A\nB" it gives "B". With no newline the result is
    // empty.
    const qsizetype n = info.strPrompt.indexOf(QLatin1Char('\n'));
    return n < 0 ? QString() : info.strPrompt.mid(n + 1);
}

QString CCommandTable::Prompt(const SCommandInfo& info)
{
    // The part before the first newline, or the whole text when there is none: for "A\nB" it gives
    // "A".
    const qsizetype n = info.strPrompt.indexOf(QLatin1Char('\n'));
    return n < 0 ? info.strPrompt : info.strPrompt.left(n);
}
