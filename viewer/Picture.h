#pragma once
// One picture of the viewer: loaded from a file or from the program's default picture, measured
// in pixels for a drawing surface and drawn on it.
#include <QRect>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;

namespace potflow {

class CPictureObject;

class CPicture {
public:
    CPicture();
    virtual ~CPicture();
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // Reads the whole file and loads its bytes. FALSE when the file cannot be opened or holds no
    // picture the viewer can read, after telling the user why.
    bool LoadFromFile(const QString& path);
    // Takes over the other picture, which is left empty.
    void TakeFrom(CPicture& other);

    // The message for a file that holds nothing the viewer can decode.
    static QString NoPictureText(const QString& path);
    // Loads the program's default picture: the white 851 x 519 bitmap.
    bool LoadFromResource();
    // Makes the picture object from bytes. TRUE also when the bytes hold no picture: then there is
    // simply no picture object.
    bool LoadPictureData(const unsigned char* bytes, qsizetype count);

    // The whole picture stretched into rect.
    bool Show(QPainter* surface, const QRect& rect);
    // The whole picture with its top-left corner at (x, y), width + stepX x Wd pixels wide and
    // height + stepY x Hd pixels high, Wd and Hd being its size at the surface's own resolution.
    bool ShowZoomed(QPainter* surface, int x, int y, int width, int height, int stepX, int stepY);
    // Width and height in pixels of surface (at 96 dots per inch on a printer).
    bool UpdateSizeForDC(QPainter* surface);

    bool HasPicture() const { return m_picture != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Size() const { return m_size; }
    // Natural size in 0.01 mm; 0 without a picture.
    int HimetricWidth() const;
    int HimetricHeight() const;

private:
    void Release();
    void MeasureAt96();
    bool Render(QPainter& surface, const QRectF& rect);

    std::unique_ptr<CPictureObject> m_picture;
    int m_height = 0;
    int m_size = 0;
    int m_width = 0;
};

} // namespace potflow
