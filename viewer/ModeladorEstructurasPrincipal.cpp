/*
 * Shows a structure as solid bars in an OpenGL panel that can be turned, shifted and zoomed. The
 * bars become coloured faces in Caras, and the paint handler records these in a display list and
 * replays it under the current rotation, shift and distance. The controls change only those view
 * values and ask for a repaint. Whatever changes the structure, the display type or a colour has
 * to go through CambiaSolidos, or the old recording is drawn again. Settings are read at the first
 * show and written at closing.
 */
#include "viewer/ModeladorEstructurasPrincipal.h"

#include "model/Geometria.h"
#include "model/Registro.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/PanelOpenGL.h"
#include "platform/ui/Texto.h"
#include "platform/ui/VentanasRegistro.h"
#include "viewer/ConfiguraModeladorF.h"
#include "viewer/DialogosKSE.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QShowEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QVBoxLayout>

#include <GL/gl.h>

#include <charconv>
#include <filesystem>
#include <cmath>

using plataforma::AQString;

namespace {

// The stored settings, by name, and the member each one fills.
struct AjusteModelador {
    const char* nombre;
    TColor TModeladorEstructurasFormulario::*color;
};
// FormShow and FormClose both walk this table, so a colour added here is read and stored without
// further code.
constexpr AjusteModelador kColores[] = {
    {"CaraA", &TModeladorEstructurasFormulario::ColorCaraA},
    {"CaraB", &TModeladorEstructurasFormulario::ColorCaraB},
    {"Tapas", &TModeladorEstructurasFormulario::ColorTapas},
    {"ColorDeFondoModelado", &TModeladorEstructurasFormulario::ColorFondo},
};
constexpr char kEfectosLuz[] = "EfectosDeLuz";

void Esquina(TNudo& n, double x, double y)
{
    n.X = x;
    n.Y = y;
    n.Z = 0;
}

// A copy of the node in the display axes: the model's vertical Z goes up.
void EjesDibujo(const TNudo& n, TNudo& c)
{
    // A quarter turn about X: the point (1, 2, 3) becomes (1, 3, -2). Y is saved first because the
    // next line overwrites it.
    c.Copia(n);
    const double y = c.Y;
    c.Y = c.Z;
    c.Z = -y;
}

TPunto Pos(const TNudo& n) { return TPunto::Con(n.X, n.Y, n.Z); }

// "0.0": one decimal, a point whatever the locale.
std::string UnDecimal(float v)
{
    // The largest float takes 39 digits, a sign, the point and one decimal, 42 characters, so the
    // buffer cannot run out. to_chars writes no closing zero, hence the string made from two
    // pointers.
    char b[48];
    const auto r = std::to_chars(b, b + sizeof b, static_cast<double>(v), std::chars_format::fixed, 1);
    return std::string(b, r.ptr);
}

}  // namespace

// Fills a structure of its own from the given one, because drawing shifts the nodes in place. A
// null structure leaves it empty, and FormShow may then read the file named on the command line.
// The tables may be null too: SeccionBarra then does without them.
TModeladorEstructurasFormulario::TModeladorEstructurasFormulario(QWidget* owner, TTodasLasTablas* tablas,
                                                                 TTodaLaEstructura* estructura)
    : plataforma::Formulario(owner), Estructura(std::make_unique<TTodaLaEstructura>()), Tablas(tablas)
{
    setObjectName("ModeladorEstructurasFormulario");
    FijaTitulo("Modelador de Estructuras");
    resize(617, 505);
    if (estructura) {
        Estructura->Copia(*estructura);
        conEstructura = true;
    }
    const QStringList args = QCoreApplication::arguments();
    // The first argument is the program itself, so a file name needs at least two.
    if (args.size() > 1) FicheroLineaOrdenes = plataforma::DeQString(args[1]);

    MainMenu1 = new QMenuBar(this);
    const auto accion = [this](QMenu* m, const char* texto, const char* ayuda, const char* atajo, auto&& orden) {
        QAction* a = m->addAction(AQString(texto));
        a->setStatusTip(AQString(ayuda));
        if (*atajo) a->setShortcut(QKeySequence(QString::fromLatin1(atajo)));
        connect(a, &QAction::triggered, this, orden);
        return a;
    };
    QMenu* archivo = MainMenu1->addMenu(AQString("&Archivo"));
    accion(archivo, "&Abrir", "Abre un fichero", "Ctrl+O", [this] { FileOpen1Execute(); });
    accion(archivo, "&Guardar", "Guarda el fichero actual", "Ctrl+S", [this] { FileSave1Execute(); });
    accion(archivo, "Imprimir", "Imprime en impresora", "Ctrl+P", [this] { ImprimirAction1Execute(); });
    accion(archivo, "S&alir", "Salir del programa", "", [this] { FileExit1Execute(); });
    QMenu* edicion = MainMenu1->addMenu(AQString("&Edición"));
    accion(edicion, "&Copiar al Portapapeles", "Copia la imagen en el portapapeles", "Ctrl+C",
           [this] { EditCopy1Execute(); });
    QMenu* configuracion = MainMenu1->addMenu(AQString("&Configuración"));
    accion(configuracion, "Configurar", "", "Ctrl+F", [this] { ConfigurarAction1Execute(); });
    QMenu* ayuda = MainMenu1->addMenu(AQString("&Ayuda"));
    accion(ayuda, "&Acerca...", "Muestra información del programa", "", [this] { HelpAbout1Execute(); });

    // Right: rotation and distances.
    PanelPrincipal = new QWidget(this);
    PanelPrincipal->setFixedWidth(121);
    RotacionPanel1 = new QGroupBox(AQString("Rotación"), PanelPrincipal);
    auto* rot = new QGridLayout(RotacionPanel1);
    QSlider** pistas[3] = {&TrackBar1, &TrackBar2, &TrackBar3};
    const char* ejes[3] = {"X", "Y", "Z"};
    // With 90 about X the window opens on the plan: EjesDibujo takes (x, y, z) to (x, z, -y), and
    // this turn brings it back to (x, y, z), with the model's Z towards the eye.
    const int iniciales[3] = {90, 0, 0};
    for (int i = 0; i < 3; ++i) {
        auto* s = new QSlider(Qt::Vertical, RotacionPanel1);
        s->setRange(0, 359);
        s->setTickInterval(5);
        s->setTickPosition(QSlider::TicksRight);
        // Set before the signal is connected: TrackBarChange reads all three bars and repaints the
        // panel, and neither the later bars nor the panel exist yet.
        s->setValue(iniciales[i]);
        *pistas[i] = s;
        rot->addWidget(new QLabel(ejes[i], RotacionPanel1), 0, i);
        rot->addWidget(s, 1, i);
        connect(s, &QSlider::valueChanged, this, [this] { TrackBarChange(); });
    }
    DistanciaPanel = new QWidget(PanelPrincipal);
    auto* dist = new QVBoxLayout(DistanciaPanel);
    InfoX = new QLabel("X : ---", DistanciaPanel);
    InfoY = new QLabel("Y : ---", DistanciaPanel);
    InfoZ = new QLabel("Z : ---", DistanciaPanel);
    auto* tipo = new QGroupBox(DistanciaPanel);
    auto* lt = new QVBoxLayout(tipo);
    NormalRadio = new QRadioButton("Normal", tipo);
    RealistaRadio = new QRadioButton("Realista", tipo);
    NormalRadio->setChecked(true);
    lt->addWidget(NormalRadio);
    lt->addWidget(RealistaRadio);
    // The two radio buttons exclude each other within their group, so this one toggles at every
    // change and a single connection is enough.
    connect(RealistaRadio, &QRadioButton::toggled, this, [this] { CambiaSolidos(); });
    for (QWidget* w : {static_cast<QWidget*>(InfoX), static_cast<QWidget*>(InfoY), static_cast<QWidget*>(InfoZ),
                       static_cast<QWidget*>(tipo)})
        dist->addWidget(w);
    dist->addStretch();
    auto* lp = new QVBoxLayout(PanelPrincipal);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(RotacionPanel1);
    lp->addWidget(DistanciaPanel);

    // Client: the panel between its three spring-loaded scroll bars.
    auto* soporte = new QWidget(this);
    auto* ls = new QGridLayout(soporte);
    ls->setContentsMargins(0, 0, 0, 0);
    const auto barra = [soporte](Qt::Orientation o, const char* ayuda) {
        auto* b = new QScrollBar(o, soporte);
        // The bar rests at 50 and its distance from there is what counts: an arrow click takes it
        // to 49 or 51 and so adds -1 or +1 to its member.
        b->setRange(0, 100);
        b->setPageStep(0);
        b->setSingleStep(1);
        b->setValue(50);
        b->setToolTip(AQString(ayuda));
        return b;
    };
    HorizontalScrollBar = barra(Qt::Horizontal, "Encuadre a Izquierda / Derecha");
    VerticalScrollBar = barra(Qt::Vertical, "Encuadre Arriba / Abajo");
    ZoomDinamicoScrollBar = barra(Qt::Vertical, "Zoom Dinámico");
    OpenGLPanel1 = new plataforma::TOpenGLPanel(soporte);
    OpenGLPanel1->setCursor(Qt::CrossCursor);
    ls->addWidget(VerticalScrollBar, 0, 0);
    ls->addWidget(OpenGLPanel1, 0, 1);
    ls->addWidget(ZoomDinamicoScrollBar, 0, 2);
    ls->addWidget(HorizontalScrollBar, 1, 1);
    // Ties a bar to the float it drives. Qt emits actionTriggered when the slider position has
    // moved but the value has not, so the position is read there. A drag arrives as SliderMove and
    // is only a preview; the release commits it.
    const auto muelle = [this](QScrollBar* b, float TModeladorEstructurasFormulario::*m) {
        connect(b, &QScrollBar::actionTriggered, this, [this, b, m](int a) {
            ScrollBarScroll(b, this->*m, b->sliderPosition(), a == QAbstractSlider::SliderMove);
        });
        connect(b, &QScrollBar::sliderReleased, this, [this, b, m] { ScrollBarScroll(b, this->*m, b->value(), false); });
    };
    muelle(HorizontalScrollBar, &TModeladorEstructurasFormulario::DesplazamientoX);
    muelle(VerticalScrollBar, &TModeladorEstructurasFormulario::DesplazamientoY);
    muelle(ZoomDinamicoScrollBar, &TModeladorEstructurasFormulario::Distancia);

    OpenGLPanel1->OnInit = [this] { OpenGLPanel1Init(); };
    OpenGLPanel1->OnResize = [this] { OpenGLPanel1Resize(); };
    OpenGLPanel1->OnPaint = [this] { OpenGLPanel1Paint(); };
    OpenGLPanel1->OnMouseDown = [this](plataforma::BotonRaton, int x, int y) { OpenGLPanel1MouseDown(x, y); };
    OpenGLPanel1->OnMouseMove = [this](int b, int x, int y) { OpenGLPanel1MouseMove(b, x, y); };

    StatusBar1 = new QStatusBar(this);
    OpenKSEDialog1 = new TOpenKSEDialog(this);

    auto* centro = new QHBoxLayout;
    centro->addWidget(soporte, 1);
    centro->addWidget(PanelPrincipal);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setMenuBar(MainMenu1);
    l->addLayout(centro, 1);
    l->addWidget(StatusBar1);

    RotacionX = static_cast<float>(TrackBar1->value());
    RotacionY = static_cast<float>(TrackBar2->value());
    RotacionZ = static_cast<float>(TrackBar3->value());
    // The zoom bar's resting place, 50, doubles as the starting distance.
    Distancia = static_cast<float>(ZoomDinamicoScrollBar->value());

    // Placed on its owner with the owner's size, or where it was last left.
    if (owner && owner->isWindow()) {
        resize(owner->size());
        move(owner->geometry().center() - rect().center());
    } else {
        RestauraPosicionVentana(this);
    }
    MuestraDistancias();
}

TModeladorEstructurasFormulario::~TModeladorEstructurasFormulario() = default;

bool TModeladorEstructurasFormulario::Realista() const { return RealistaRadio->isChecked(); }

void TModeladorEstructurasFormulario::Repinta() { OpenGLPanel1->update(); }

// Only marks the recorded faces as stale; they are built again in the next paint, where the OpenGL
// calls belong.
void TModeladorEstructurasFormulario::CambiaSolidos()
{
    listaValida = false;
    Repinta();
}

// ---------------------------------------------------------------- the faces

void TModeladorEstructurasFormulario::DesplazaModelo()
{
    // Moves the structure so that its least X and least Y become 0, leaving Z alone: X values 5
    // and 8 turn into 0 and 3. The nodes themselves are changed, and since the minima are then
    // about 0, running this at each recording does not make the model drift.
    float minX = 1e20f, minY = 1e20f;
    for (const auto& n : Estructura->Nudos) {
        minX = std::min(minX, static_cast<float>(n->X));
        minY = std::min(minY, static_cast<float>(n->Y));
    }
    if (Estructura->Nudos.empty()) return;
    for (const auto& n : Estructura->Nudos) {
        n->X -= minX;
        n->Y -= minY;
    }
}

// Gives the full section size in model units and the turn about the bar's axis. The plain display
// uses one fixed size for all bars. The realistic one prefers the bar's own measures, then those
// of its table profile, and keeps the default of 0.4 by 0.2 if it finds neither.
void TModeladorEstructurasFormulario::SeccionBarra(const TBarra& b, float& anchura, float& altura, float& giro) const
{
    giro = 0;
    if (!Realista()) {
        anchura = 0.1f, altura = 0.2f;
        return;
    }
    // Sizes in millimetres, the model in metres: half of each in w and h.
    float w = 0.2f, h = 0.1f;
    // A product of zero means that at least one measure is missing, and then neither is used.
    const bool madera = b.CANTO * b.ANCHO != 0;
    // 200 mm gives a half size of 0.0005 * 200 = 0.1, doubled at the end to 0.2 m.
    if (madera) w = static_cast<float>(0.0005 * b.CANTO), h = static_cast<float>(0.0005 * b.ANCHO);
    if (Tablas) {
        if (TTablaPerfil* t = Tablas->TablaPorNumero(b.TIPO)) {
            if (t->Datos.Giro != 0) giro = static_cast<float>(t->Datos.Giro);
            // The bar's own angle replaces the one from the table; the two are not added.
            if (b.BETA != 0) giro = static_cast<float>(b.BETA);
            // The size number indexes the table, so one outside its range is not looked up and the
            // default size stays.
            if (!madera && b.TAMANO >= 0 && b.TAMANO < MaximoPerfilesTabla) {
                w = 0.0005f * t->Valor(vpAncho, b.TAMANO);
                h = 0.0005f * t->Valor(vpCanto, b.TAMANO);
            }
        }
    }
    anchura = 2 * w, altura = 2 * h;
}

// Makes a box of six faces from one end to the other. Corners 1 to 4 lie round the first end and 5
// to 8 round the second in the same order, so corner i and corner i + 4 share a long edge; index 0
// is unused.
std::vector<TCaraSolida> TModeladorEstructurasFormulario::DibujaBarraSolida(const TNudo& a, const TNudo& b,
                                                                            float anchura, float altura,
                                                                            float giro) const
{
    const double u = anchura / 2.0, v = altura / 2.0;
    TNudo c[9];
    const double xs[4] = {-u, u, u, -u}, ys[4] = {-v, -v, v, v};
    for (int i = 0; i < 4; ++i) Esquina(c[i + 1], xs[i], ys[i]), Esquina(c[i + 5], xs[i], ys[i]);
    for (int i = 1; i <= 8; ++i) {
        // The order matters: the section is turned while it still lies flat round the origin, then
        // set to the bar's direction, and moved to its end last. A turn after the move would swing
        // it round the origin instead of the bar's axis.
        if (giro != 0) c[i].GiraEjeZ(TPunto::Con(0, 0, 0), giro);
        GiraNudoAEjesBarra(c[i], a, b);
        const TNudo& extremo = i <= 4 ? a : b;
        c[i].X += extremo.X, c[i].Y += extremo.Y, c[i].Z += extremo.Z;
    }
    const auto cara = [&](int p, int q, int r, int s, TColor color) {
        TCaraSolida f;
        f.v = {Pos(c[p]), Pos(c[q]), Pos(c[r]), Pos(c[s])};
        f.color = color;
        return f;
    };
    const auto normal = [&](TCaraSolida& f, int p, int q, int r) {
        TNudo n;
        AsignaNormalTresPuntos(c[p], c[q], c[r], n);
        f.conNormal = true;
        f.normal = Pos(n);
    };
    // The corners of a face go round it without crossing: 1, 2, 6, 5 runs along an edge of one end
    // and back along the same edge of the other. The two caps share a colour, and so do sides that
    // face each other.
    std::vector<TCaraSolida> caras{cara(1, 2, 3, 4, ColorTapas), cara(5, 6, 7, 8, ColorTapas),
                                   cara(1, 2, 6, 5, ColorCaraA), cara(2, 3, 7, 6, ColorCaraB),
                                   cara(3, 4, 8, 7, ColorCaraA), cara(4, 1, 5, 8, ColorCaraB)};
    normal(caras[0], 1, 4, 2);
    normal(caras[1], 5, 6, 8);
    return caras;
}

std::vector<TCaraSolida> TModeladorEstructurasFormulario::DibujaBarraDobleT(const TNudo& a, const TNudo& b, float c,
                                                                           float ancho, float beta) const
{
    const float t = 0.01f, w = 0.005f;
    // With c = 0.2 the X values are -0.1, -0.09, 0.09 and 0.1: flanges 0.01 thick. The web is 0.01
    // too, since w is half of it.
    const double x1 = -c / 2.0, x2 = -c / 2.0 + t, x3 = c / 2.0 - t, x4 = c / 2.0, y1 = -ancho / 2.0, y2 = ancho / 2.0;
    TNudo P[25];
    // Row 0 is a filler, so that the points carry the same numbers, 1 to 12, as in the face table.
    const double contorno[13][2] = {{0, 0},  {x1, y1}, {x2, y1}, {x2, -w}, {x3, -w}, {x3, y1}, {x4, y1},
                                    {x4, y2}, {x3, y2}, {x3, w},  {x2, w},  {x2, y2}, {x1, y2}};
    for (int k = 1; k <= 12; ++k) Esquina(P[k], contorno[k][0], contorno[k][1]), Esquina(P[k + 12], contorno[k][0], contorno[k][1]);
    for (int k = 1; k <= 24; ++k) {
        if (beta != 0) P[k].GiraEjeZ(TPunto::Con(0, 0, 0), beta);
        GiraNudoAEjesBarra(P[k], a, b);
        const TNudo& extremo = k <= 12 ? a : b;
        P[k].X += extremo.X, P[k].Y += extremo.Y, P[k].Z += extremo.Z;
    }
    struct Fila {
        int n1, n2, n3;  // 0: the normal of the face before
        char color;      // 'T' caps, 'A', 'B'
        int v[4];
    };
    static constexpr Fila kCaras[18] = {
        {1, 12, 6, 'T', {1, 2, 11, 12}},     {0, 0, 0, 'T', {5, 6, 7, 8}},       {0, 0, 0, 'T', {3, 4, 9, 10}},
        {13, 14, 24, 'T', {13, 14, 23, 24}}, {0, 0, 0, 'T', {17, 18, 19, 20}},   {0, 0, 0, 'T', {15, 16, 21, 22}},
        {1, 2, 13, 'A', {1, 2, 14, 13}},     {3, 4, 15, 'A', {3, 4, 16, 15}},    {5, 6, 17, 'A', {5, 6, 18, 17}},
        {2, 3, 14, 'B', {2, 3, 15, 14}},     {4, 5, 16, 'B', {4, 5, 17, 16}},    {11, 12, 23, 'A', {11, 12, 24, 23}},
        {7, 8, 19, 'A', {7, 8, 20, 19}},     {9, 10, 21, 'A', {10, 9, 21, 22}},  {10, 11, 22, 'B', {10, 11, 23, 22}},
        {8, 9, 20, 'B', {8, 9, 21, 20}},     {12, 1, 24, 'B', {1, 13, 24, 12}},  {6, 7, 18, 'B', {6, 7, 19, 18}},
    };
    std::vector<TCaraSolida> caras;
    // Lives outside the loop so that a row with n1 = 0 can reuse the normal of the row before; the
    // first row therefore has to name three points.
    TPunto normal;
    for (const Fila& f : kCaras) {
        if (f.n1) {
            TNudo n;
            AsignaNormalTresPuntos(P[f.n1], P[f.n2], P[f.n3], n);
            normal = Pos(n);
        }
        TCaraSolida cara;
        cara.v = {Pos(P[f.v[0]]), Pos(P[f.v[1]]), Pos(P[f.v[2]]), Pos(P[f.v[3]])};
        cara.color = f.color == 'T' ? ColorTapas : f.color == 'A' ? ColorCaraA : ColorCaraB;
        cara.conNormal = true;
        cara.normal = normal;
        caras.push_back(cara);
    }
    return caras;
}

// Builds the faces of all bars that are not annulled and have both end nodes; the others are
// skipped. Each call computes them anew, so the paint handler calls it only when the recording is
// stale.
std::vector<TCaraSolida> TModeladorEstructurasFormulario::Caras()
{
    // Comes first, because the faces below are made from the shifted coordinates.
    DesplazaModelo();
    std::vector<TCaraSolida> todas;
    // An upper estimate that saves regrowth: 10 bars reserve 180 faces with DobleT and 60 without,
    // even if skipped bars leave some unused.
    todas.reserve(Estructura->Barras.size() * (DobleT ? 18 : 6));
    for (const auto& b : Estructura->Barras) {
        if (b->ANULA != 0 || !b->NudoI || !b->NudoJ) continue;
        // Copies in the display axes, so that the structure's own nodes stay in the model's axes.
        TNudo a, z;
        EjesDibujo(*b->NudoI, a);
        EjesDibujo(*b->NudoJ, z);
        std::vector<TCaraSolida> caras;
        if (DobleT && Realista()) {
            // The library opens the modeller without tables: ANCHO and CANTO, or a fixed size.
            const bool conMedidas = b->ANCHO * b->CANTO != 0;
            caras = DibujaBarraDobleT(a, z, conMedidas ? static_cast<float>(b->ANCHO * 0.001) : 0.2f,
                                      conMedidas ? static_cast<float>(b->CANTO * 0.001) : 0.4f, 0);
        } else {
            float anchura, altura, giro;
            SeccionBarra(*b, anchura, altura, giro);
            caras = DibujaBarraSolida(a, z, anchura, altura, giro);
        }
        todas.insert(todas.end(), caras.begin(), caras.end());
    }
    return todas;
}

void TModeladorEstructurasFormulario::DescomponeColorRGB(TColor color, unsigned char& rojo, unsigned char& verde,
                                                         unsigned char& azul)
{
    // Red is in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255.
    rojo = static_cast<unsigned char>(color & 0xFF);
    verde = static_cast<unsigned char>((color >> 8) & 0xFF);
    azul = static_cast<unsigned char>((color >> 16) & 0xFF);
}

// ---------------------------------------------------------------- OpenGL

void TModeladorEstructurasFormulario::OpenGLPanel1Resize()
{
    const int w = OpenGLPanel1->width(), h = OpenGLPanel1->height();
    const qreal r = OpenGLPanel1->devicePixelRatioF();
    // The widget's size is in logical pixels and the viewport's in device pixels: 800 wide at a
    // ratio of 1.5 needs 1200.
    glViewport(0, 0, static_cast<int>(w * r), static_cast<int>(h * r));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A panel of no height would divide by zero, so the width stands in for the proportion.
    plataforma::TOpenGLPanel::Perspectiva(45, h == 0 ? w : static_cast<double>(w) / h, 1, 2000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void TModeladorEstructurasFormulario::OpenGLPanel1Init()
{
    // Sets viewport and projection at once, so that a first paint does not depend on a resize
    // having come before.
    OpenGLPanel1Resize();
    glEnable(GL_DEPTH_TEST);
}

void TModeladorEstructurasFormulario::OpenGLPanel1Paint()
{
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (EfectosLuz == 1) {
        // Set before the view's transform: the light stays with the eye.
        const GLfloat ambiente[] = {0.5f, 0.5f, 0.5f, 1}, difusa[] = {0.7f, 0.7f, 0.7f, 1},
                      posicion[] = {-50, 0, 100, 1};
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambiente);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, difusa);
        glLightfv(GL_LIGHT0, GL_POSITION, posicion);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        // Makes the faces' glColor calls drive the lit material; without it lighting would ignore
        // them. It is set before GL_COLOR_MATERIAL is enabled, because enabling copies the current
        // colour into whatever the mode then names.
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    } else {
        glDisable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
    }
    unsigned char r, g, b;
    DescomponeColorRGB(ColorFondo, r, g, b);
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    // OpenGL applies these in reverse: a point is turned about Z, then Y, then X, and only then
    // shifted and moved away from the eye. The shift thus runs along the screen whatever the
    // rotation, and a larger Distancia makes the model smaller.
    glTranslatef(-DesplazamientoX, -DesplazamientoY, -Distancia);
    glRotatef(RotacionX, 1, 0, 0);
    glRotatef(RotacionY, 0, 1, 0);
    glRotatef(RotacionZ, 0, 0, 1);
    // Turning or shifting the view leaves the solids as they are: they are
    // recorded once, until the structure, the display type or a colour changes.
    if (!listaValida || listaCaras == 0) {
        // The list's name is made at the first paint and kept, so later recordings replace the
        // contents under the same name. A 0 from glGenLists means failure and is tried again at
        // the next paint.
        if (listaCaras == 0) listaCaras = glGenLists(1);
        // GL_COMPILE records without drawing; the glCallList below draws both a fresh recording
        // and a kept one. The face colours are part of the recording, while background and light
        // are set outside it at each paint.
        glNewList(listaCaras, GL_COMPILE);
        for (const TCaraSolida& f : Caras()) {
            glBegin(GL_POLYGON);
            if (f.conNormal)
                glNormal3f(static_cast<float>(f.normal.X), static_cast<float>(f.normal.Y),
                           static_cast<float>(f.normal.Z));
            DescomponeColorRGB(f.color, r, g, b);
            glColor3f(r / 255.0f, g / 255.0f, b / 255.0f);
            for (const TPunto& p : f.v)
                glVertex3f(static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z));
            glEnd();
        }
        glEndList();
        listaValida = true;
    }
    glCallList(listaCaras);
    glPopMatrix();
}

// ---------------------------------------------------------------- view controls

void TModeladorEstructurasFormulario::OpenGLPanel1MouseDown(int x, int y)
{
    // Each drag is measured from the press, not from wherever the pointer was last seen.
    UltimoX = x;
    UltimoY = y;
}

void TModeladorEstructurasFormulario::OpenGLPanel1MouseMove(int botones, int x, int y)
{
    // Moves of 3 pixels or less never shift, and never add up.
    if ((botones & 1) && (std::abs(x - UltimoX) > 3 || std::abs(y - UltimoY) > 3)) {
        // The shift grows with the distance, so that a drag feels alike near and far. At 50 a
        // pixel is worth 0.05: 10 pixels to the right take 0.5 off DesplazamientoX, and as the
        // paint handler negates it, the model follows the pointer. Y has the opposite sign because
        // screen rows count downwards.
        const float k = 0.001f * Distancia;
        DesplazamientoX -= k * static_cast<float>(x - UltimoX);
        DesplazamientoY += k * static_cast<float>(y - UltimoY);
        Repinta();
        MuestraDistancias();
    }
    UltimoX = x;
    UltimoY = y;
}

void TModeladorEstructurasFormulario::TrackBarChange()
{
    RotacionX = static_cast<float>(TrackBar1->value());
    RotacionY = static_cast<float>(TrackBar2->value());
    RotacionZ = static_cast<float>(TrackBar3->value());
    Repinta();
}

// Adds the bar's distance from its middle to the member, so position 60 adds 10, and then springs
// the bar back. A drag shows the sum and restores the member, so that its many steps do not pile
// up; the release adds the final distance once.
void TModeladorEstructurasFormulario::ScrollBarScroll(QScrollBar* barra, float& miembro, int posicion, bool arrastre)
{
    constexpr int c = 50;  // a bar at rest stands in the middle
    if (!barra || posicion == c) return;
    const float guardado = miembro;
    miembro += static_cast<float>(posicion - c);
    if (arrastre) {
        // The drag only previews: the picture now, the value kept until the release.
        OpenGLPanel1->repaint();
        MuestraDistancias();
        miembro = guardado;
        return;
    }
    Repinta();
    MuestraDistancias();
    // Keeps the recentring from reporting itself as another movement of the bar.
    const QSignalBlocker sin(barra);
    // After an arrow click Qt copies the slider position into the value once this handler returns,
    // so the position has to be back in the middle too, not just the value.
    barra->setSliderPosition(c);
    barra->setValue(c);
}

// Uses only the sign of delta, so a fast turn counts as one step. From the resting 50 it passes 55
// or 45, which moves the eye 5 further away or nearer.
void TModeladorEstructurasFormulario::FormMouseWheel(int delta)
{
    if (delta == 0) return;
    const int p = ZoomDinamicoScrollBar->value() + 5 * (delta > 0 ? 1 : -1);
    ScrollBarScroll(ZoomDinamicoScrollBar, Distancia, p, false);
}

void TModeladorEstructurasFormulario::wheelEvent(QWheelEvent* e)
{
    // A purely horizontal wheel gives 0 here, which FormMouseWheel ignores.
    FormMouseWheel(e->angleDelta().y());
    e->accept();
}

void TModeladorEstructurasFormulario::MuestraDistancias()
{
    InfoX->setText(AQString("X :" + UnDecimal(DesplazamientoX)));
    InfoY->setText(AQString("Y :" + UnDecimal(DesplazamientoY)));
    InfoZ->setText(AQString("Z :" + UnDecimal(Distancia)));
}

void TModeladorEstructurasFormulario::PonNombreImagen(const std::string& ruta)
{
    // Keeps the name without folder and last extension, which FileSave1Execute then proposes:
    // "/obras/nave.v2.kse" gives "nave.v2". A point in first place is kept, so ".kse" does not end
    // up empty.
    const auto barra = ruta.find_last_of('/');
    NombreImagen = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    const auto punto = NombreImagen.find_last_of('.');
    if (punto != std::string::npos && punto > 0) NombreImagen = NombreImagen.substr(0, punto);
}

// ---------------------------------------------------------------- window life

void TModeladorEstructurasFormulario::FormShow()
{
    for (const AjusteModelador& a : kColores) {
        std::int32_t v = 0;
        // A result of 0 counts as read; with any other the member keeps the colour it had.
        if (LeeValorEnteroConfiguracion(a.nombre, v) == 0) this->*a.color = static_cast<TColor>(v);
    }
    std::int32_t luz = 0;
    // Any stored value but 0 becomes 1, the one value for which the paint handler turns the light
    // on.
    if (LeeValorEnteroConfiguracion(kEfectosLuz, luz) == 0) EfectosLuz = luz != 0 ? 1 : 0;
    // The command line names a structure only for a modeller started on
    // none; the main program's own start file is not this window's.
    if (!conEstructura && !FicheroLineaOrdenes.empty()) {
        PonNombreImagen(FicheroLineaOrdenes);
        Estructura->LeeFichero(std::filesystem::path(FicheroLineaOrdenes));
    }
    // Comes last, since the colours and the structure read above both go into the recorded faces.
    CambiaSolidos();
}

void TModeladorEstructurasFormulario::FormClose()
{
    // This is where changes from the configuration dialog are stored; until the window closes they
    // live only in the members.
    for (const AjusteModelador& a : kColores)
        GrabaValorEnteroConfiguracion(a.nombre, static_cast<std::int32_t>(this->*a.color));
    GrabaValorEnteroConfiguracion(kEfectosLuz, EfectosLuz);
    GrabaPosicionVentana(this, true);
}

void TModeladorEstructurasFormulario::FormResize()
{
    // Each panel takes 48 % of the height, rounded down: 410 gives 196 twice and leaves 18 for the
    // spacing between them.
    const int H = PanelPrincipal->height();
    RotacionPanel1->setFixedHeight(static_cast<int>(0.48 * H));
    DistanciaPanel->setFixedHeight(static_cast<int>(0.48 * H));
}

void TModeladorEstructurasFormulario::showEvent(QShowEvent* e)
{
    plataforma::Formulario::showEvent(e);
    // Only the first show loads anything. Repeating it when the window is hidden and shown again
    // would read settings and start file anew, and drop a structure opened since.
    if (!mostrado) {
        mostrado = true;
        FormShow();
    }
}

void TModeladorEstructurasFormulario::closeEvent(QCloseEvent* e)
{
    // Runs before the base class handles the closing, while the window still has its place on the
    // screen to be stored.
    FormClose();
    plataforma::Formulario::closeEvent(e);
}

void TModeladorEstructurasFormulario::resizeEvent(QResizeEvent* e)
{
    plataforma::Formulario::resizeEvent(e);
    FormResize();
}

// ---------------------------------------------------------------- commands

void TModeladorEstructurasFormulario::FileOpen1Execute()
{
    if (!OpenKSEDialog1->Execute()) return;
    PonNombreImagen(OpenKSEDialog1->Fichero());
    // Read into a new structure, so that a failed reading leaves the one on show untouched.
    auto nueva = std::make_unique<TTodaLaEstructura>();
    // Gives up only if the reading reports an error and brought no nodes at all; a partly read
    // structure is still shown.
    if (nueva->LeeFichero(std::filesystem::path(OpenKSEDialog1->Fichero())) != 0 &&
        nueva->TotalNudos() == 0) {
        plataforma::MuestraMensaje("No he podido leer la estructura " + plataforma::DeUtf8(OpenKSEDialog1->Fichero()));
        return;
    }
    Estructura = std::move(nueva);
    CambiaSolidos();
}

bool TModeladorEstructurasFormulario::GuardaImagen(const std::string& ruta)
{
    return OpenGLPanel1->SaveOpenGLPanelToFile(ruta);
}

// Proposes the name of the structure last opened. A cancelled dialog writes nothing, and a failed
// writing is reported with its path.
void TModeladorEstructurasFormulario::FileSave1Execute()
{
    plataforma::DialogoFichero d(plataforma::DialogoFichero::Tipo::Guardar, this);
    d.FijaFiltro("BMP|*.bmp");
    d.setDefaultSuffix("bmp");
    d.FijaNombre(NombreImagen);
    if (!d.Ejecuta()) return;
    if (!GuardaImagen(d.Fichero())) plataforma::MuestraMensaje("No he podido escribir la imagen " + plataforma::DeUtf8(d.Fichero()));
}

void TModeladorEstructurasFormulario::ImprimirAction1Execute()
{
    std::string error;
    if (!OpenGLPanel1->PrintOpenGLPanel(error)) plataforma::MuestraMensaje(error);
}

void TModeladorEstructurasFormulario::EditCopy1Execute() { OpenGLPanel1->CopyClipboard(); }

void TModeladorEstructurasFormulario::ConfigurarAction1Execute()
{
    // The dialog edits copies of the five settings, so leaving it by any way but mrOk changes
    // nothing here.
    TConfiguraModeladorEstructurasFormulario f(this);
    f.ColorFondo = ColorFondo;
    f.ColorCaraA = ColorCaraA;
    f.ColorCaraB = ColorCaraB;
    f.ColorTapas = ColorTapas;
    f.EfectosLuz = EfectosLuz;
    if (f.MuestraModal() != plataforma::mrOk) return;
    ColorFondo = f.ColorFondo;
    ColorCaraA = f.ColorCaraA;
    ColorCaraB = f.ColorCaraB;
    ColorTapas = f.ColorTapas;
    EfectosLuz = f.EfectosLuz;
    // Needed for the face colours, which are part of the recording; background and light would be
    // content with a repaint.
    CambiaSolidos();
}

void TModeladorEstructurasFormulario::HelpAbout1Execute() { MuestraAcercaDeModelador(); }

// True means that the modeller cannot be shown, and the user has then already been told, so a
// caller just returns.
bool ModeladorSinOpenGL()
{
    if (plataforma::TOpenGLPanel::HayContexto()) return false;
    // \xF3 is the "ó" of Windows-1252 as a single byte; the letter after it is no hex digit, so
    // the escape ends there.
    plataforma::MuestraMensaje("No se puede mostrar la visualizaci\xF3n s\xF3lida: esta pantalla no ofrece OpenGL. "
                               "La estructura no se ha modificado.");
    return true;
}

// Tests for OpenGL before the window and its panel are made. The window is modal and works on its
// own structure, so what is opened or shifted in it does not come back through the pointer.
void MuestraModeladorEstructuras(TTodaLaEstructura* estructura, TTodasLasTablas* tablas, QWidget* owner)
{
    if (ModeladorSinOpenGL()) return;
    TModeladorEstructurasFormulario f(owner, tablas, estructura);
    f.MuestraModal();
}

void MuestraAcercaDeModelador()
{
    plataforma::Formulario f(nullptr);
    f.FijaTitulo("Acerca de");
    auto* l = new QVBoxLayout(&f);
    auto* titulo = new QLabel(AQString("Modelador de Estructuras"), &f);
    QFont fuente = titulo->font();
    fuente.setBold(true);
    fuente.setPointSize(fuente.pointSize() + 4);
    titulo->setFont(fuente);
    l->addWidget(titulo);
    l->addWidget(new QLabel(AQString("Modelador de ficheros KSE"), &f));
    l->addWidget(new QLabel(AQString("Versión 1.3"), &f));
    // Carries the modal result that ends MuestraModal; the window's children go with it when the
    // function returns.
    l->addWidget(new plataforma::Boton("OK", &f, plataforma::mrOk), 0, Qt::AlignRight);
    f.MuestraModal();
}
