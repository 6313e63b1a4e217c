#pragma once
// A file dialog that answers with the files a grid connection test set.
#include "platform/desktop.h"

#include <QStringList>

struct GridJobPicker : qb::Desktop {
    QStringList files;
    QStringList pickFiles(QWidget*, const QString&, const QStringList&, bool) override { return files; }
};
