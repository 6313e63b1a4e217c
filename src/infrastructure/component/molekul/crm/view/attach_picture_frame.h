#pragma once
// The dashed frame of a single-file upload on a picked-file slot: an idle mark over a pick button
// while nothing is picked, then the picked file's preview. It follows the slot.
// `attachPictureFrame` is the CRM controller's picture form of it: the upload illustration over
// "Upload Picture", which picks one picture, then the picked picture, zoomed by the wheel and
// moved by dragging, `preview` large (a width of 0: as wide as the frame).
#include <QColor>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class CrmController;
class DashedFrame;
class QObject;
class QWidget;
namespace qb {
template <class T> class Rx;
class RxSignal;
}  // namespace qb

struct AttachFileFrame {
    // The slot and what owns it; once the owner is gone the frame stays as it is.
    qb::Rx<QString>* file = nullptr;
    // A slot of another kind instead of `file`: the path it holds ("" for none) and its change.
    std::function<QString()> picked;
    qb::RxSignal* pickedChanged = nullptr;
    QPointer<QObject> owner;
    QRgb lineColor = 0xFFA7A7A7;  // the dashed line's, the kit's grey unless set
    // Shown while nothing is picked, above the dark pick button.
    std::function<QWidget*()> idleMark;
    QString pickText;
    QString pickName;
    qreal pickWidth = 160;
    std::function<void(QWidget* window)> pick;
    // The preview of a picked path.
    std::function<QWidget*(const QString& path)> preview;
};

DashedFrame* attachFileFrame(AttachFileFrame options);
// The picture form's parts, for any slot: the upload illustration `markWidth` wide over "Upload
// Picture", then the picked picture zoomable in a `preview` large box (a width of 0: as wide as
// the frame). The slot, its owner and the pick are the caller's.
AttachFileFrame attachPictureParts(QSize preview, int markWidth = 120);
// The picture form on any picked file `file` of `owner` (the frame empties when it goes), picked
// with `pick` (given the frame's window).
DashedFrame* attachPictureFrame(QObject* owner, qb::Rx<QString>& file, std::function<void(QWidget*)> pick,
                                QSize preview);
// On the CRM controller's `imageFile`, picked with `pickImageSinglePhoto`.
DashedFrame* attachPictureFrame(CrmController* controller, QSize preview);
