/*
 * Builds the rows of a balance list from a block of ledger lines. Build clamps the block and marks
 * the account categories in a 256-entry table. It then walks the block: it sums the amounts per
 * account, keyed by currency, category and item name, and records each currency's last balance and
 * date. Zero accounts are then dropped and the rest sorted. Finally, per currency in ascending
 * order, it emits a carry-over line followed by that currency's accounts.
 */
#include "register/BalanceList.h"

#include "model/CategoryAttr.h"
#include "model/CofferDoc.h"
#include "model/Receipt.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// One output account. The date is that of the block's last line that touched it, and nAmount is
// the running total with each line's amount subtracted.
struct SAccount
{
    int nCur = 0;
    int nCat = 0;
    QString strName;
    PackedDate date = 0;
    Amount nAmount = 0;
};

struct SAccountKey
{
    // Currency and category packed as m_nCur * 256 + category; e.g. currency 2, category 5 gives
    // 517. The packing stays distinct because both also index 256-entry tables.
    int nCurCat = 0;
    QString strName;
    bool operator==(const SAccountKey&) const = default;
};

// Hashes the same two members the defaulted equality compares, so equal keys hash alike.
size_t qHash(const SAccountKey& key, size_t nSeed = 0)
{
    return qHashMulti(nSeed, key.nCurCat, key.strName);
}

// Both account attributes make a category an account; no other attribute does.
bool IsAccount(int nAttr)
{
    return nAttr == ATTR_ACCOUNT || nAttr == ATTR_SPECIAL_ACCOUNT;
}

// The text of the first item of a description part (TF_MAIN or TF_COUNTER); empty when the
// part has none.
QString FirstItem(const CReceipt& line, std::uint32_t nPart, std::vector<CDescToken>& tokens)
{
    // Fills tokens, a buffer the caller reuses for every line, then returns the first token that
    // carries a flag of the requested part.
    line.Tokenize(tokens);
    for (const CDescToken& token : tokens) {
        if ((token.Flags() & nPart) != 0)
            return line.m_strDesc.mid(token.m_nStart, token.m_nLength);
    }
    return QString();
}

} // namespace

std::vector<CReceipt> CBalanceList::Build(const CCofferDoc& doc, int nFirst, int nCount)
{
    const std::vector<CReceipt>& lines = doc.Lines();
    const std::vector<CCategory>& cats = doc.Categories();
    // The end is computed in 64 bits, so nFirst + nCount cannot overflow int; it is then clamped
    // to [nBegin, size]. Example: nFirst 10 with nCount INT_MAX ends at lines.size(), and a
    // negative count gives an empty block.
    const int nBegin = std::clamp(nFirst, 0, int(lines.size()));
    const int nEnd = int(std::clamp<std::int64_t>(std::int64_t(nFirst) + nCount, nBegin, std::int64_t(lines.size())));

    // Positions are bytes: tables of 256 answer every one.
    std::array<std::uint8_t, 256> accountCat{};
    // Categories from 256 on are never marked, and entries past cats.size() stay 0.
    for (std::size_t i = 0; i < cats.size() && i < accountCat.size(); ++i)
        accountCat[i] = IsAccount(cats[i].m_nAttr) ? 1 : 0;
    std::array<bool, 256> seen{};
    std::array<Amount, 256> balance{};
    std::array<PackedDate, 256> balanceDate{};

    std::vector<SAccount> accounts;
    QHash<SAccountKey, int> index;
    std::vector<CDescToken> tokens;
    const auto add = [&](const CReceipt& line, int nCat, std::uint32_t nPart, Amount nAmount) {
        QString strName = FirstItem(line, nPart, tokens);
        // A line with no item in that part is grouped under the category's name with the prefix
        // "その他の" (other), one such account per currency and category.
        if (strName.isEmpty())
            strName = QStringLiteral("その他の") + cats[std::size_t(nCat)].m_strName;
        const SAccountKey key{line.m_nCur * 256 + nCat, strName};
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.insert(key, int(accounts.size()));
            accounts.push_back({line.m_nCur, nCat, strName, 0, 0});
        }
        SAccount& account = accounts[std::size_t(*it)];
        account.date = line.m_date;
        // Amounts are subtracted. Example: a line of 300 and then one of -100 leave the account at
        // -200.
        account.nAmount = WrapSub(account.nAmount, nAmount);
    };

    for (int i = nBegin; i < nEnd; ++i) {
        const CReceipt& line = lines[std::size_t(i)];
        // Later lines overwrite earlier ones, so after the loop each currency holds the balance
        // and date of its last line in the block.
        seen[line.m_nCur] = true;
        balance[line.m_nCur] = line.m_nBalance;
        balanceDate[line.m_nCur] = line.m_date;
        if (accountCat[line.m_nCat])
            add(line, line.m_nCat, CDescToken::TF_MAIN, line.m_nAmount);
        // The counter part counts only when the line has a counter and its counter category is an
        // account. It uses the second amount and the counter description items.
        if (line.HasCounter() && accountCat[line.m_nCat2])
            add(line, line.m_nCat2, CDescToken::TF_COUNTER, line.m_nAmount2);
    }

    std::erase_if(accounts, [](const SAccount& account) { return account.nAmount == 0; });
    // Sorted by currency first, so each currency's accounts are contiguous. The merge loop below
    // relies on that when it walks them with a single iterator.
    std::sort(accounts.begin(), accounts.end(), [&doc](const SAccount& a, const SAccount& b) {
        if (a.nCur != b.nCur)
            return a.nCur < b.nCur;
        if (a.nCat != b.nCat)
            return a.nCat < b.nCat;
        return doc.RecItemLess(a.strName, b.strName);
    });

    // The last carry-over category states the balances; category 0 never does.
    int nCarry = -1;
    // The search runs from the last category down and stops at the first carry-over found. With
    // none, nCarry stays -1 and no carry-over lines are produced.
    for (int i = int(cats.size()) - 1; i > 0 && nCarry < 0; --i) {
        if (cats[std::size_t(i)].m_nAttr == ATTR_CARRYOVER)
            nCarry = i;
    }

    std::vector<CReceipt> list;
    auto next = accounts.cbegin();
    // Currencies are visited 0..255 in order, matching the account sort, so next only moves
    // forward. A carry-over line needs a carry-over category, a currency present in the block, and
    // a nonzero balance.
    for (int nCur = 0; nCur < int(seen.size()); ++nCur) {
        if (nCarry > 0 && seen[std::size_t(nCur)] && balance[std::size_t(nCur)] != 0) {
            CReceipt carry;
            carry.m_date = balanceDate[std::size_t(nCur)];
            carry.m_nCur = std::uint8_t(nCur);
            carry.m_nCat = std::uint8_t(nCarry);
            carry.m_nAmount = balance[std::size_t(nCur)];
            list.push_back(carry);
        }
        // Each account's currency comes from an 8-bit line field, so every account is emitted by
        // the time the loop ends.
        for (; next != accounts.cend() && next->nCur == nCur; ++next) {
            CReceipt line;
            line.m_date = next->date;
            line.m_nCur = std::uint8_t(next->nCur);
            line.m_nCat = std::uint8_t(next->nCat);
            line.m_nAmount = next->nAmount;
            line.m_strDesc = next->strName;
            list.push_back(line);
        }
    }
    return list;
}
