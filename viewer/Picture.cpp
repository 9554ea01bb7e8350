#include "viewer/Picture.h"

#include "viewer/DefaultPicture.h"
#include "viewer/PictureObject.h"
#include "viewer/Resource.h"
#include "viewer/ViewerMessages.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPaintDevice>
#include <QPainter>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace potflow {

namespace {

// Multiply, then divide, rounding to the nearest integer (halves away from zero); -1 when the
// divisor is 0 or the result does not fit.
int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0) return -1;
    const int64_t product = int64_t(number) * numerator;
    int64_t quotient = product / denominator;
    const int64_t remainder = product % denominator;
    if (2 * std::llabs(remainder) >= std::llabs(int64_t(denominator)))
        quotient += ((product < 0) != (denominator < 0)) ? -1 : 1;
    if (quotient > INT32_MAX || quotient < INT32_MIN) return -1;
    return static_cast<int>(quotient);
}

constexpr int kHimetricPerInch = 2540;
constexpr int kLoadingDpi = 96;
constexpr qsizetype kMaxErrorText = 255;

bool IsPrinter(const QPainter& surface)
{
    return surface.device() && surface.device()->devType() == QInternal::Printer;
}

} // namespace

CPicture::CPicture() = default;

CPicture::~CPicture()
{
    Release();
}

void CPicture::Release()
{
    m_picture.reset();
    m_height = 0;
    m_size = 0;
    m_width = 0;
}

int CPicture::HimetricWidth() const
{
    return m_picture ? m_picture->HimetricWidth() : 0;
}

int CPicture::HimetricHeight() const
{
    return m_picture ? m_picture->HimetricHeight() : 0;
}

void CPicture::MeasureAt96()
{
    if (m_picture) {
        m_width = MulDiv(m_picture->HimetricWidth(), kLoadingDpi, kHimetricPerInch);
        m_height = MulDiv(m_picture->HimetricHeight(), kLoadingDpi, kHimetricPerInch);
    } else {
        m_width = 0;
        m_height = 0;
    }
}

bool CPicture::LoadFromFile(const QString& path)
{
    Release();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) { // bytes as they are: no text translation
        ShowPictureError(file.errorString().left(kMaxErrorText) + QLatin1Char('\t'));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // A failure to make the loader's copy has been reported already.
    if (!bytes.isEmpty() &&
        !LoadPictureData(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size()))
        return false;
    m_size = static_cast<int>(qMin<qint64>(file.size(), INT32_MAX));
    MeasureAt96();
    if (!m_picture) {
        // An empty, damaged or foreign file would otherwise show as a blank picture without a word.
        ShowPictureError(NoPictureText(path));
        return false;
    }
    return true;
}

QString CPicture::NoPictureText(const QString& path)
{
    return QStringLiteral("%1 holds no picture that Glimpser can read\t")
        .arg(QDir::toNativeSeparators(path));
}

void CPicture::TakeFrom(CPicture& other)
{
    if (&other == this) return;
    m_picture = std::move(other.m_picture);
    m_height = other.m_height;
    m_size = other.m_size;
    m_width = other.m_width;
    other.Release();
}

bool CPicture::LoadFromResource()
{
    Release();
    const QByteArray* resource = FindProgramResource(IDR_DEFAULT_PICTURE, "JPG");
    if (!resource) {
        ShowPictureError(QStringLiteral("FindResource() Failed\t"));
        return false;
    }
    // The resource lives in the program's own memory: there is nothing to load or lock.
    if (!LoadPictureData(reinterpret_cast<const unsigned char*>(resource->constData()),
                         resource->size()))
        return false;
    m_size = static_cast<int>(resource->size());
    MeasureAt96();
    return m_picture != nullptr;
}

bool CPicture::LoadPictureData(const unsigned char* bytes, qsizetype count)
{
    if (!bytes || count < 0) return false;
    QByteArray block;
    try {
        // The loader reads from its own copy, which it drops when done.
        block = QByteArray(reinterpret_cast<const char*>(bytes), count);
    } catch (const std::bad_alloc&) {
        ShowPictureError(QStringLiteral("Can not allocate enough memory\t"));
        return false;
    }
    // Bytes that are no picture are not a failure of loading: there is just no picture object.
    m_picture = CPictureObject::FromData(block);
    return true;
}

bool CPicture::Render(QPainter& surface, const QRectF& rect)
{
    if (m_picture->Render(surface, rect)) return true;
    ShowPictureError(QStringLiteral("Can not allocate enough memory\t"));
    return false;
}

bool CPicture::Show(QPainter* surface, const QRect& rect)
{
    if (!surface || !m_picture) return false;
    return Render(*surface, QRectF(rect));
}

bool CPicture::ShowZoomed(QPainter* surface, int x, int y, int width, int height, int stepX,
                          int stepY)
{
    if (!surface || !m_picture) return false;
    if (!surface->isActive()) {
        ShowPictureError(QStringLiteral("Can not allocate enough memory\t"));
        return false;
    }
    const int surfaceWidth =
        MulDiv(m_picture->HimetricWidth(), surface->device()->logicalDpiX(), kHimetricPerInch);
    const int surfaceHeight =
        MulDiv(m_picture->HimetricHeight(), surface->device()->logicalDpiY(), kHimetricPerInch);
    const int64_t zoomedWidth = int64_t(width) + int64_t(stepX) * surfaceWidth;
    const int64_t zoomedHeight = int64_t(height) + int64_t(stepY) * surfaceHeight;
    return Render(*surface, QRectF(x, y, double(zoomedWidth), double(zoomedHeight)));
}

bool CPicture::UpdateSizeForDC(QPainter* surface)
{
    if (!m_picture) {
        m_width = 0;
        m_height = 0;
        return false;
    }
    if (!surface || !surface->device()) return false;
    // A printed picture has as many printer dots as it has screen pixels.
    const int dpiX = IsPrinter(*surface) ? kLoadingDpi : surface->device()->logicalDpiX();
    const int dpiY = IsPrinter(*surface) ? kLoadingDpi : surface->device()->logicalDpiY();
    m_width = MulDiv(m_picture->HimetricWidth(), dpiX, kHimetricPerInch);
    m_height = MulDiv(m_picture->HimetricHeight(), dpiY, kHimetricPerInch);
    return true;
}

} // namespace potflow
