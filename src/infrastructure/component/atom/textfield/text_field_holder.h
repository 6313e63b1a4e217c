#pragma once
// A text field that its owner may replace by a new, empty one (a screen "clears" a search by
// giving it a fresh field). Views bind to `current()` and rebind when `replaced` comes.
#include <QObject>
#include <QPointer>

#include "infrastructure/component/atom/textfield/text_editing_controller.h"

class TextFieldHolder : public QObject {
    Q_OBJECT
public:
    explicit TextFieldHolder(QObject* parent = nullptr) : QObject(parent), current_(new TextEditingController({}, this)) {}

    TextEditingController* current() const { return current_; }
    QString text() const { return current_ ? current_->text() : QString(); }

    // Drops the current field for a new, empty one.
    void renew() {
        TextEditingController* old = current_;
        current_ = new TextEditingController({}, this);
        emit replaced(current_);
        if (old) old->deleteLater();
    }

signals:
    void replaced(TextEditingController* current);

private:
    QPointer<TextEditingController> current_;
};
