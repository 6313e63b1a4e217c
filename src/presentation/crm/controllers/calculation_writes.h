#pragma once
// The writes of a building's PV calculation page beside `BuildingReportHost` (whose `isEdit` is
// the page's edit mode): the roof list in edit mode, the save with its attach dialog's files, as
// `BuildingEdits` sits beside it for the building. The CRM controller (through a small adapter of
// its page) and a job's survey host offer them.
#include <QCoroTask>
#include <QStringList>

class QWidget;
namespace qb {
template <class T> class Rx;
template <class T> class RxList;
}

class CalculationWrites {
public:
    virtual ~CalculationWrites() = default;

    // A roof of "0" Wp, "0" pieces and no description after the last; roof `index` removed.
    virtual void addRoof() = 0;
    virtual void removeRoof(int index) = 0;
    // The roofs' JSON texts the save sends, from the first `roofs` roofs.
    virtual void genrateRoofs(int roofs) = 0;
    // Saves the calculation and the attach dialog's files; its own snackbar tells the outcome.
    // True when the server took it.
    virtual QCoro::Task<bool> fetchCalculationUpdate() = 0;
    // The attach dialog's pick, and the files the next save uploads.
    virtual void pickCalculationFiles(QWidget* parent) = 0;
    virtual QStringList calculationFiles() const = 0;
    // What the attach dialog follows: the shared pick and whether it holds the calculation's.
    virtual qb::RxList<QString>& imageFileMulti() = 0;
    virtual qb::Rx<bool>& calculationFilesChosen() = 0;
};
