#pragma once
// The dashed frame of a single-picture upload on the CRM controller's picked file (`imageFile`):
// the upload illustration over "Upload Picture", which picks one picture, while none is picked;
// then the picked picture, zoomed by the wheel and moved by dragging, `preview` large (a width of
// 0: as wide as the frame). It follows the picked file.
#include <QSize>

class CrmController;
class DashedFrame;

DashedFrame* attachPictureFrame(CrmController* controller, QSize preview);
