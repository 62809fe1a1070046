#include "racetime2downloadform.h"

TRacetime2DownloadForm::TRacetime2DownloadForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Racetime2DownloadForm"));
}
