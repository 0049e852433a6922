/*
 * Narrows a file-system model to folders and executable files. With any other kind of source
 * model, every row passes.
 */
#include "app/ExecutableFilter.h"

#include <QFileInfo>
#include <QFileSystemModel>

bool CExecutableFilter::IsOffered(const QFileInfo& info)
{
    return info.isDir() || (info.isFile() && info.isExecutable());
}

bool CExecutableFilter::filterAcceptsRow(int nSourceRow, const QModelIndex& parent) const
{
    const auto* pModel = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (pModel == nullptr)
        return true;
    return IsOffered(pModel->fileInfo(pModel->index(nSourceRow, 0, parent)));
}
