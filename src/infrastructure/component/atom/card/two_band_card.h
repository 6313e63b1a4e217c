#pragma once
// The card of the paged lists: a white upper band with the record's title (and what a list adds
// beside or under it) over a light grey band 30 high with a text at either end. Lead, bid, job
// and project rows are this card; a click anywhere on it runs its tap.
#include "infrastructure/component/ion/text.h"

#include <QWidget>

#include <functional>

class QBoxLayout;
class QLabel;
class QMouseEvent;

class TwoBandCard : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        TextStyle titleStyle = headingB4;
        QString bandLeft;
        QString bandRight;
        // The names of the title and band texts: `<prefix>Title`, `<prefix>Client`,
        // `<prefix>History`, and of the band `<prefix>CardBand`.
        QString namePrefix = QStringLiteral("card");
        std::function<void()> onTap;
        // Lists that show more in the upper band (stars, a stage) add it here; may be empty.
        std::function<void(QBoxLayout* titleRow, QBoxLayout* upperColumn)> decorate;
        // The upper band's margins; lists whose band holds only the title keep the default.
        QMargins upperMargins{15, 10, 15, 10};
        // The band's right text in bold (the project's progress).
        bool bandRightBold = false;
    };
    explicit TwoBandCard(Options o, QWidget* parent = nullptr);

    QLabel* title() const { return title_; }

    // A plain-text label that wraps inside the card rather than widening it.
    static QLabel* cardText(const QString& text, const TextStyle& style, const QString& name);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
    QLabel* title_ = nullptr;
};
