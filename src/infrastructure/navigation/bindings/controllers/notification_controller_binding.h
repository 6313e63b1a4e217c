#pragma once

// Registers the notification page's controller lazily for "/notification".
struct NotificationControllerBinding {
    static void dependencies();
};
