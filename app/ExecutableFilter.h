#pragma once

#include <QSortFilterProxyModel>

class QFileInfo;

// What the program browser of the options lists: folders to walk through, and the files
// this user may run (whatever their names end with).
class CExecutableFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    static bool IsOffered(const QFileInfo& info);

protected:
    bool filterAcceptsRow(int nSourceRow, const QModelIndex& parent) const override;
};
