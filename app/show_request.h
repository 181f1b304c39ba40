#pragma once

#include <QWidget>

namespace app {

// Shows the main window as the process was asked to start: on Windows maximised or minimised
// (without activation) when its start-up information says so, otherwise in its normal state.
void showAsRequested(QWidget& window);

} // namespace app
