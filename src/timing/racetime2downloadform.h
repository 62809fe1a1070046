#pragma once

// The window that downloads the stored times of a Microgate RACETIME 2 in one go.

#include <QWidget>

class TRacetime2DownloadForm : public QWidget {
    Q_OBJECT
public:
    explicit TRacetime2DownloadForm(QWidget* parent = nullptr);
};
