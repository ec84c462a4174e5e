/*
 * Each call runs one window's loop. The queued step is posted behind the events already pending,
 * so they are handled first; quitting inside it ends exec.
 */
#include "ModalLoop.h"

#include <QEventLoop>

void ModalLoop::run(const std::function<void()>& answer)
{
    const std::function<void()> meanwhile = actions_.isEmpty() ? nullptr : actions_.dequeue();
    QEventLoop loop;
    QMetaObject::invokeMethod(
        &loop,
        [&] {
            if (meanwhile)
                meanwhile();
            if (answer)
                answer();
            loop.quit();
        },
        Qt::QueuedConnection);
    loop.exec();
}
