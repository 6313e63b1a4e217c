#pragma once
// The home tiles and the six role menus. A menu is rows of tiles; an enabled tile pushes its
// feature route, a disabled one opens the under-construction notice.
#include <QList>
#include <QString>
#include <QWidget>

class HomeController;
class ImagesHomeVeltaroButton;

enum class HomeTile {
    MobileApp, Users, Contact, Chat, Product, Crm, Bid, Project, ProjectMap, SystemData,
    SystemConfigurator, EvMap, MyJobs, Noc, EngineersTab, Finance, Billing, Setting
};

struct HomeTileDef {
    QString label;
    QString icon;          // under "assets/icons/"
    QString disabledIcon;  // under "assets/icons/"
    QString route;         // empty: the feature is not built, the tile is always disabled
};

class ListHomeMenu : public QWidget {
    Q_OBJECT
public:
    using Rows = QList<QList<HomeTile>>;

    static const HomeTileDef& tile(HomeTile t);
    // "tile" and the label's letters and digits: "tileEngineersTab".
    static QString objectNameFor(HomeTile t);
    static ImagesHomeVeltaroButton* makeTile(HomeTile t, QWidget* parent = nullptr);

    const Rows& rows() const { return rows_; }
    QList<ImagesHomeVeltaroButton*> tiles() const;

protected:
    ListHomeMenu(Rows rows, const QString& name, QWidget* parent);

private:
    Rows rows_;
};

class ListHomeMenuAdmin : public ListHomeMenu {
    Q_OBJECT
public:
    explicit ListHomeMenuAdmin(QWidget* parent = nullptr);
};

class ListHomeMenuEngineer : public ListHomeMenu {
    Q_OBJECT
public:
    explicit ListHomeMenuEngineer(HomeController* controller, QWidget* parent = nullptr);
    HomeController* controller() const { return controller_; }

private:
    HomeController* controller_;
};

class ListHomeMenuFinance : public ListHomeMenu {
    Q_OBJECT
public:
    explicit ListHomeMenuFinance(QWidget* parent = nullptr);
};

class ListHomeMenuSales : public ListHomeMenu {
    Q_OBJECT
public:
    explicit ListHomeMenuSales(QWidget* parent = nullptr);
};

class ListHomeMenuClient : public ListHomeMenu {
    Q_OBJECT
public:
    explicit ListHomeMenuClient(QWidget* parent = nullptr);
};

class ListHomeMenuGuest : public ListHomeMenu {
    Q_OBJECT
public:
    explicit ListHomeMenuGuest(QWidget* parent = nullptr);
};
