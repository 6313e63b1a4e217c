#pragma once
// The content of the cover upload dialog: "Attach File" over a dashed frame holding the picture
// upload (while the controller's picked file is empty) or a 200 by 200 preview of the picked
// picture that the wheel zooms and a drag moves. It follows the picked file.
class CrmController;
class QWidget;

QWidget* coverAttachFileArea(CrmController& controller);
