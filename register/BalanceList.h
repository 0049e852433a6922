#pragma once

#include <vector>

class CCofferDoc;
class CReceipt;

// The balance list (残高一覧) of a block of ledger lines: per currency a carry-over line with
// the purse balance after the block's last line of that currency, then one line per account
// with what the block moved into it. An account is a currency, an account category and the
// first item of the description part of that category.
class CBalanceList
{
public:
    // The list's lines in order: by currency, the carry-over line first, then the accounts
    // by category and name (Japanese collation). Empty when there is nothing to list.
    static std::vector<CReceipt> Build(const CCofferDoc& doc, int nFirst, int nCount);
};
