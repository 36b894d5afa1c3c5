#include "engine/loads/building/FusionKSE.h"

#include "engine/shell/ErrorMotor.h"
#include "engine/shell/EXPORTA.h"
#include "engine/shell/TextoTrabajo.h"
#include "model/Barra.h"
#include "model/Cargas.h"
#include "model/Parametros.h"
#include "model/RegistrosDiseno.h"
#include "platform/base/Texto1252.h"

#include <algorithm>

namespace motor::FusionKSE {

namespace {

using namespace CeldasNave;

struct Linea {
    std::string texto, fin;  // fin: the line's own end ("\r\n", "\n" or none)
};

std::vector<Linea> Lineas(const std::string& t) {
    std::vector<Linea> r;
    size_t i = 0;
    while (i < t.size()) {
        const size_t p = t.find('\n', i);
        if (p == std::string::npos) {
            r.push_back({t.substr(i), ""});
            break;
        }
        const bool cr = p > i && t[p - 1] == '\r';
        r.push_back({t.substr(i, p - i - (cr ? 1 : 0)), cr ? "\r\n" : "\n"});
        i = p + 1;
    }
    return r;
}

std::string Mayusculas(std::string_view t) { return plataforma::AMayusculas(Recorta(t)); }

// A record: its keyword line to its "FIN"; a loose line outside records has no name.
struct Bloque {
    std::string nombre;
    size_t desde = 0, hasta = 0;  // lines [desde, hasta)
};

std::vector<Bloque> Bloques(const std::vector<Linea>& l) {
    std::vector<Bloque> r;
    for (size_t i = 0; i < l.size();) {
        const std::string t = Mayusculas(l[i].texto);
        if (t.empty() || t == "FIN" || t.find(',') != std::string::npos) {
            r.push_back({"", i, i + 1});
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < l.size() && Mayusculas(l[j].texto) != "FIN") ++j;
        r.push_back({t, i, std::min(j + 1, l.size())});
        i = j + 1;
    }
    return r;
}

// Key and value of a key line ("   KEY,value").
std::pair<std::string, std::string> Clave(const std::string& linea) {
    const size_t p = linea.find(',');
    if (p == std::string::npos) return {Mayusculas(linea), ""};
    return {Mayusculas(linea.substr(0, p)), linea.substr(p + 1)};
}

// One bar load of the merged list with its sort key and its lines.
struct Carga {
    int hipotesis = 0, barra = 0, tipo = 0;
    std::vector<Linea> lineas;
};

std::vector<Linea> LineasNuevas(const std::string& registro, const std::string& fin) {
    std::vector<Linea> r;
    for (Linea& l : Lineas(registro)) r.push_back({std::move(l.texto), fin});
    return r;
}

std::string RegistroCarga(const RegistroCargaBarra& q) {
    TBarra barra;
    barra.NUMERO = q.BARRA;
    TCargaBarra c;
    c.Barra = &barra;
    c.HIPOTESIS = q.HIPOTESIS;
    c.TIPO = q.TIPO;
    c.INTENSIDAD = q.INTENSIDAD;
    c.ANGULO = q.ANGULO;
    c.ANGULOLOCAL = q.ANGULOLOCAL;
    c.DISTANCIA = q.DISTANCIA;
    c.LAP = q.LAP;
    c.EJE = q.EJE;
    c.PROCEDENCIA = q.PROCEDENCIA;
    TListaTextos t;
    c.Graba(t, false);
    return t.empty() ? std::string() : t.front();
}

int Entero(const Celdas& c, int k) { return TextoAEntero(Recorta(Celda(c, k))); }
float Real(const Celdas& c, int k) { return Numero(c, k); }

std::string RegistroNave(const Celdas& c, float peso) {
    TDatosNaves d;
    d.TIPOSECCION = Entero(c, kTipoSeccion);
    d.SEPARACION = Real(c, kSeparacion);
    d.LUZAPOYOS = Real(c, kLuzApoyos);
    d.FLECHACORREA = Entero(c, kFlecha);
    d.TIRANTILLAS = Entero(c, kTirantillas);
    d.VANOS = Entero(c, kVanos);
    d.ALTURACUMBRERA = Real(c, kAlturaCumbrera);
    d.ANGULOFALDONES = Real(c, kAngulo);
    d.ALTURAPAREDES = Real(c, kAlturaParedes);
    d.LUZ = Real(c, kLuz);
    d.PESOMATERIALCUBIERTA = peso;
    d.ALTITUD = Entero(c, kAltitud);
    d.ZONAEOLICA = Recorta(Celda(c, kZona));
    d.SITUACION = Recorta(Celda(c, kSituacion));
    d.HUECOS = Recorta(Celda(c, kHuecos));
    d.POSICION = Recorta(Celda(c, kPosicion));
    d.MATERIALCORREA = Entero(c, kMaterial);
    d.GRADOASPEREZA = Recorta(Celda(c, kAspereza));
    d.ZONANIEVE = Recorta(Celda(c, kZonaNieve));
    TListaTextos t;
    d.Graba(t);
    return t.front();
}

std::string RegistroCorreas(const DatosCorreas& x) {
    TGeneracionDatosNaves g;
    g.CARGAVIENTOPAREDES = x.CARGAVIENTOPAREDES;
    g.PRESIONVIENTOABARLOVENTO = x.PRESIONVIENTOABARLOVENTO;
    g.SUCCIONVIENTOABARLOVENTO = x.SUCCIONVIENTOABARLOVENTO;
    g.PRESIONVIENTOBBARLOVENTO = x.PRESIONVIENTOBBARLOVENTO;
    g.SUCCIONVIENTOBBARLOVENTO = x.SUCCIONVIENTOBBARLOVENTO;
    g.CARGA1 = x.CARGA1;
    g.CARGA2 = x.CARGA2;
    g.CARGA3 = x.CARGA3;
    g.TAMANOCORREA = x.TAMANOCORREA;
    g.CPERMA = x.CPERMA;
    g.PVIGA = x.PVIGA;
    g.CN = x.CN;
    TListaTextos t;
    g.Graba(t);
    return t.front();
}

}  // namespace

std::string Fusiona(const std::string& original, const Cambios& cambios) {
    const std::vector<Linea> l = Lineas(original);
    const std::string fin = !l.empty() && l.front().fin == "\n" ? "\n" : "\r\n";
    const std::vector<Bloque> bloques = Bloques(l);

    // The user's loads as written, then the generated ones; sorted, each kept in its order among equals.
    std::vector<Carga> cargas;
    for (const Bloque& b : bloques) {
        if (b.nombre != "CARGA") continue;
        Carga q;
        int procedencia = 0;
        for (size_t i = b.desde; i < b.hasta; ++i) {
            const auto [clave, valor] = Clave(l[i].texto);
            if (clave == "HIPOTESIS") q.hipotesis = TextoAEntero(Recorta(valor));
            else if (clave == "BARRA") q.barra = TextoAEntero(Recorta(valor));
            else if (clave == "TIPO") q.tipo = TextoAEntero(Recorta(valor));
            else if (clave == "PROCEDENCIA") procedencia = TextoAEntero(Recorta(valor));
            q.lineas.push_back(l[i]);
        }
        if (procedencia != 3) cargas.push_back(std::move(q));
    }
    for (const RegistroCargaBarra& g : cambios.generadas)
        cargas.push_back({g.HIPOTESIS, g.BARRA, g.TIPO, LineasNuevas(RegistroCarga(g), fin)});
    std::stable_sort(cargas.begin(), cargas.end(), [](const Carga& a, const Carga& b) {
        return std::tie(a.hipotesis, a.barra, a.tipo) < std::tie(b.hipotesis, b.barra, b.tipo);
    });

    const std::vector<Linea> nave = LineasNuevas(RegistroNave(cambios.celdas, cambios.pesoCubierta), fin);
    const std::vector<Linea> correas = LineasNuevas(RegistroCorreas(cambios.correas), fin);

    std::vector<Linea> r;
    auto anade = [&](const std::vector<Linea>& v) { r.insert(r.end(), v.begin(), v.end()); };
    auto anadeCargas = [&] {
        for (const Carga& q : cargas) anade(q.lineas);
    };
    bool cargasPuestas = false, navePuesta = false, correasPuestas = false;
    size_t ultimaBarra = bloques.size();
    for (size_t k = 0; k < bloques.size(); ++k)
        if (bloques[k].nombre == "BARRA") ultimaBarra = k;
    auto hay = [&](const char* nombre) {
        return std::any_of(bloques.begin(), bloques.end(), [&](const Bloque& b) { return b.nombre == nombre; });
    };
    const bool hayCargas = hay("CARGA"), hayCorreas = hay("GENERACIONDATOSNAVES");

    for (size_t k = 0; k < bloques.size(); ++k) {
        const Bloque& b = bloques[k];
        if (b.nombre == "CARGA") {
            if (!cargasPuestas) anadeCargas();
            cargasPuestas = true;
        } else if (b.nombre == "DATOS DE LA NAVE") {
            if (!navePuesta) anade(nave);
            if (!navePuesta && !hayCorreas) anade(correas);
            navePuesta = true;
            correasPuestas = correasPuestas || !hayCorreas;
        } else if (b.nombre == "GENERACIONDATOSNAVES") {
            if (!correasPuestas) anade(correas);
            correasPuestas = true;
        } else if (b.nombre == "VARIABLE") {
            bool puesto = false;
            for (size_t i = b.desde; i < b.hasta; ++i) {
                Linea x = l[i];
                const std::string t = Mayusculas(x.texto);
                if (Clave(x.texto).first == "C9" && x.texto.find(',') != std::string::npos) {
                    x.texto = x.texto.substr(0, x.texto.find(',') + 1) + "SI";
                    puesto = true;
                } else if (t == "FIN" && !puesto) {
                    // Indented as the key line before it.
                    const std::string& previa = l[i - 1].texto;
                    const std::string sangria =
                        i - 1 > b.desde ? previa.substr(0, previa.find_first_not_of(" \t")) : Sangria();
                    r.push_back({sangria + "C9,SI", fin});
                    puesto = true;
                }
                r.push_back(x);
            }
        } else {
            for (size_t i = b.desde; i < b.hasta; ++i) r.push_back(l[i]);
        }
        if (k == ultimaBarra && !hayCargas) {
            anadeCargas();
            cargasPuestas = true;
        }
    }
    if (!cargasPuestas) anadeCargas();
    if (!navePuesta) anade(nave);
    if (!correasPuestas) anade(correas);

    // Every line but the last ends; the last one ends as the file's last line did.
    const bool terminaba = l.empty() || !l.back().fin.empty();
    std::string t;
    for (size_t i = 0; i < r.size(); ++i) {
        t += r[i].texto;
        if (i + 1 < r.size()) t += r[i].fin.empty() ? fin : r[i].fin;
        else if (terminaba) t += r[i].fin.empty() ? fin : r[i].fin;
    }
    return t;
}

void GrabaFusion(const std::string& ruta, const Cambios& cambios) {
    EXPORTA::GrabaFicheroEntero(ruta, Fusiona(EXPORTA::LeeFicheroEntero(ruta, "GrabaFusion"), cambios), "GrabaFusion");
}

}  // namespace motor::FusionKSE
