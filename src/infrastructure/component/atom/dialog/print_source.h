#pragma once
// What the print dialog reads and calls: the state of one report request at a time and the
// routine that saves a file offered as a URL. The CRM and the billing controllers implement it.
#include <QCoroTask>
#include <QString>
#include <QStringList>

class QWidget;
namespace qb {
template <class T> class RxRead;
}

class PrintSource {
public:
    virtual ~PrintSource() = default;
    // True while a request runs.
    virtual const qb::RxRead<bool>& isPrinting() = 0;
    // The status text of the latest request.
    virtual const qb::RxRead<QString>& printStatus() = 0;
    // The address of the file the latest request produced; a new request empties it.
    virtual const qb::RxRead<QString>& printUrl() = 0;
    virtual QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls) = 0;
};
