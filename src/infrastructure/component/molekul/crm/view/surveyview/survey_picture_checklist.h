#pragma once
// The fixed picture checklists of a building's categories "Outside" (four sub-categories),
// "Inside" (one) and "Electrical" (five): one `CardSubCategory` per sub-category, in the order of
// `crmsurvey::surveySubCategories`, each on the host's list of that sub-category. Both category
// page variants place them; the cards follow their lists, the checklist itself is made once.
#include <QList>
#include <QString>
#include <QWidget>

class BuildingReportHost;
class CardSubCategory;
class QVBoxLayout;
namespace buildingband { enum class RecordRule; }

namespace surveychecklist {

class Checklist : public QWidget {
    Q_OBJECT
public:
    QList<CardSubCategory*> cards() const { return cards_; }
    QString category() const { return category_; }

protected:
    Checklist(BuildingReportHost& host, const QString& category, QWidget* parent);

private:
    QString category_;
    QList<CardSubCategory*> cards_;
};

class Outside : public Checklist {
    Q_OBJECT
public:
    explicit Outside(BuildingReportHost& host, QWidget* parent = nullptr);
};

class Inside : public Checklist {
    Q_OBJECT
public:
    explicit Inside(BuildingReportHost& host, QWidget* parent = nullptr);
};

class Electrical : public Checklist {
    Q_OBJECT
public:
    explicit Electrical(BuildingReportHost& host, QWidget* parent = nullptr);
};

// "Outside" gives `Outside`, "Inside" gives `Inside`, any other category `Electrical`.
Checklist* forCategory(BuildingReportHost& host, const QString& category);

// A category page drawn once into `page`: the header "<title> / Survey Result / <category>",
// the record band by `numbering`, the building's name over a divider and the checklist in a vertical
// scroll area. Returns the checklist.
Checklist* buildPage(QWidget* page, BuildingReportHost& host, const QString& title, buildingband::RecordRule numbering);

}  // namespace surveychecklist
