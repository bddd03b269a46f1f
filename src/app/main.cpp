#include <QApplication>

#include "app/application_setup.hpp"
#include "app/project_memory.hpp"
#include "app/tf_main.hpp"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    pelgor::setUpApplication(application);
    pelgor::enterLastWorkingFolder();
    pelgor::TfMain fMain;
    fMain.show();
    return QApplication::exec();
}
