#pragma once
// The index bar's events, the notifier the list and the bar share, and the bar's look.
#include <QRgb>
#include <QString>

#include <optional>

#include "platform/rx.h"

struct IndexBarDragDetails {
    static constexpr int actionDown = 0;
    static constexpr int actionUpdate = 2;
    static constexpr int actionEnd = 3;
    static constexpr int actionCancel = 4;

    // All absent in the initial event.
    std::optional<int> action;
    std::optional<int> index;
    std::optional<QString> tag;
};

// Holds the latest event; every event notifies, also one equal to the last.
class IndexBarDragNotifier : public qb::Rx<IndexBarDragDetails> {};

struct IndexBarDragListener {
    static std::unique_ptr<IndexBarDragNotifier> create() { return std::make_unique<IndexBarDragNotifier>(); }
};

// A handle the bar releases when it goes away; it has no operations of its own.
class IndexBarController {};

struct IndexBarOptions {
    QRgb textColor = 0xFF666666;
    int textSize = 12;
    int indexHintWidth = 72;
    int indexHintHeight = 72;
    QRgb indexHintColor = 0xDD000000;
    qreal indexHintRadius = 6;
    QRgb indexHintTextColor = 0xFFFFFFFF;
    int indexHintTextSize = 24;
};
