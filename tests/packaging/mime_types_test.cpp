// The MIME types the package declares for the raw formats tell a file as the
// program tells it: the desktop offers Pelgor for exactly the files it
// imports. Qt's MIME database reads the package's XML as the desktop does.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

#include "raw/raw_format.hpp"

namespace pelgor {
namespace {

std::optional<std::string_view> mimeTypeOf(std::optional<RawFormat> format) {
    for (const RawFormatType& type : rawFormatTypes()) {
        if (format == type.format) {
            return type.mimeType;
        }
    }
    return std::nullopt;
}

// The type the desktop gives a file when it is one of ours, else none.
std::optional<std::string_view> ownType(const QMimeType& type) {
    for (const RawFormatType& known : rawFormatTypes()) {
        if (type.name().toStdString() == known.mimeType) {
            return known.mimeType;
        }
    }
    return std::nullopt;
}

TEST(RawMimeTypes, EveryRawFormatHasItsType) {
    const QMimeDatabase database;
    for (const RawFormatType& type : rawFormatTypes()) {
        SCOPED_TRACE(std::string(type.mimeType));
        const QMimeType known = database.mimeTypeForName(QString::fromUtf8(type.mimeType.data()));
        ASSERT_TRUE(known.isValid());
        EXPECT_TRUE(known.inherits(QStringLiteral("text/plain")));
        if (!type.ownExtension.empty()) {
            EXPECT_TRUE(known.globPatterns().contains(
                QString::fromUtf8(("*" + std::string(type.ownExtension)).c_str())));
        }
    }
}

TEST(RawMimeTypes, TheContentIsToldAsTheProgramTellsIt) {
    const std::vector<std::string> heads = {
        "110001+0000000B *21.324+17424870 \r\n",
        "*110001+00000000000000B1 21.324+0000000017424870 \r\n",
        "410001+0000000000000021 42....+000000000000BP04 \r\n",
        "110001-0000000B \r\n",
        "3\r\n      A1  5000.000  3000.000  100.000\r\n",
        "1100012 34 56\r\n",
        "11000\r\n",
        "*11\r\n",
    };
    const QMimeDatabase database;
    for (const std::string& head : heads) {
        SCOPED_TRACE(head);
        const QByteArray bytes(head.data(), static_cast<qsizetype>(head.size()));
        EXPECT_EQ(ownType(database.mimeTypeForData(bytes)), mimeTypeOf(rawFormatOf(head, "")));
    }
}

TEST(RawMimeTypes, AnExtensionOfTheFormatsOwnIsEnoughWhateverTheContent) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QMimeDatabase database;
    for (const char* name : {"HOD1.GSI", "hod1.gsi", "hod1.txt", "IMG_0001.raw"}) {
        SCOPED_TRACE(name);
        QFile file(QDir(folder.path()).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain words\r\n");
        file.close();
        EXPECT_EQ(ownType(database.mimeTypeForFile(file.fileName())),
                  mimeTypeOf(rawFormatOf("plain words\r\n", name)));
    }
}

}  // namespace
}  // namespace pelgor

// Qt's MIME database is read from a data folder holding only the package's
// XML (Qt adds its own copy of the common types), set before first use.
int main(int argc, char** argv) {
    QTemporaryDir data;
    const QString packages = QDir(data.path()).filePath(QStringLiteral("mime/packages"));
    if (!data.isValid() || !QDir().mkpath(packages) ||
        !QFile::copy(QStringLiteral(PELGOR_RAW_MIME_TYPES),
                     QDir(packages).filePath(QStringLiteral("pelgor.xml")))) {
        return 1;
    }
    qputenv("XDG_DATA_DIRS", data.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(data.path()).filePath(QStringLiteral("home")).toLocal8Bit());
    const QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
