#pragma once
// The dashed frame of a single-picture upload on a controller's picked file: the upload
// illustration over "Upload Picture", which picks one picture, while none is picked; then the
// picked picture, zoomed by the wheel and moved by dragging, `preview` large (a width of 0: as
// wide as the frame). It follows the picked file.
#include <QSize>
#include <QString>

#include <functional>

class CrmController;
class DashedFrame;
class QObject;
class QWidget;
namespace qb {
template <class T> class Rx;
}

// The picked file `file` of the controller `owner` (the frame empties when it goes), picked with
// `pick` (given the frame's window).
DashedFrame* attachPictureFrame(QObject* owner, qb::Rx<QString>& file, std::function<void(QWidget*)> pick,
                                QSize preview);
// On the CRM controller's `imageFile`, picked with `pickImageSinglePhoto`.
DashedFrame* attachPictureFrame(CrmController* controller, QSize preview);
