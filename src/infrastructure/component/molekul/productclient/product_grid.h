#pragma once
// A grid of 6 columns whose cells are exactly `cardHeight` high; it takes the height of its
// rows and never scrolls (the page around it does).
#include <QWidget>

class ProductGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 6;
    static constexpr int kSpacing = 10;
    explicit ProductGrid(int cardHeight, QWidget* parent = nullptr);
    void addCard(QWidget* card);
    QList<QWidget*> cards() const { return cards_; }
    int cardHeight() const { return cardHeight_; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void place();
    int cardHeight_;
    QList<QWidget*> cards_;
};
