// Editing on the selection: align nodes on a line, merge them, bring them
// onto a plane; copy an entity and paste it at the cursor.
#include "viewer/RizivOZU.h"

#include "model/geometria/Geomferrisca.h"
#include "model/geometria/Geometria.h"

#include <algorithm>
#include <cmath>

namespace {

// Returns a copy, so a point taken from a node keeps the old coordinates after the node moves;
// LlevarNudosAPlano relies on this.
TPunto Punto(const TNudo& n) { return TPunto::Con(n.X, n.Y, n.Z); }

void Situa(TNudo& n, const TPunto& p)
{
    n.X = p.X;
    n.Y = p.Y;
    n.Z = p.Z;
}

// The length of a vector as the single-precision reals of the model see it.
float Longitud(double x, double y, double z) { return static_cast<float>(std::sqrt(x * x + y * y + z * z)); }

const char* const kPocasEntidades = "No se han seleccionado suficientes entidades";

}  // namespace

// The order of selection matters: entities 0 and 1 must be nodes and fix the line, and they do not
// move. Later entities that are not nodes are skipped. With N1 (0,0,0), N2 (4,0,0) and a third
// node at (3,2,0), the unit vector is (1,0,0), t is 3 and the node lands on (3,0,0).
bool TRizivOZU::AlineaNudos(std::string& mensaje)
{
    mensaje.clear();
    bool bien = true;
    if (ListaSeleccion.size() < 3) {
        mensaje = kPocasEntidades;
        bien = false;
    } else if (auto* n1 = dynamic_cast<TNudo*>(ListaSeleccion[0]), *n2 = dynamic_cast<TNudo*>(ListaSeleccion[1]);
               n1 && n2) {
        double vx = n2->X - n1->X, vy = n2->Y - n1->Y, vz = n2->Z - n1->Z;
        const float l = Longitud(vx, vy, vz);
        // Two nodes at one place give no direction, and the division below would be by zero.
        if (l == 0) {
            mensaje = "No puedo alinear los nudos. La distancia es nula";
            bien = false;
        } else {
            vx /= l, vy /= l, vz /= l;
            // Each later node to the foot of its perpendicular on the line N1N2.
            for (std::size_t i = 2; i < ListaSeleccion.size(); ++i) {
                auto* n = dynamic_cast<TNudo*>(ListaSeleccion[i]);
                if (!n) continue;
                const double dx = n->X - n1->X, dy = n->Y - n1->Y, dz = n->Z - n1->Z;
                // A node lying on N1 is already on the line.
                if (Longitud(dx, dy, dz) == 0) continue;
                const double t = dx * vx + dy * vy + dz * vz;
                n->X = n1->X + vx * t;
                n->Y = n1->Y + vy * t;
                n->Z = n1->Z + vz * t;
            }
        }
    }
    Invalida();
    return bien;
}

// The first selected node survives and takes the place of every other selected node. Entities of
// other kinds in the selection are passed over and stay selected.
bool TRizivOZU::MergeNudos(std::string& mensaje)
{
    mensaje.clear();
    if (ListaSeleccion.size() < 2) {
        mensaje = kPocasEntidades;
        return false;
    }
    if (auto* n1 = dynamic_cast<TNudo*>(ListaSeleccion[0])) {
        std::vector<Base_Estructuras*> borrados;
        for (std::size_t i = 1; i < ListaSeleccion.size(); ++i) {
            auto* n = dynamic_cast<TNudo*>(ListaSeleccion[i]);
            // The survivor may not be substituted by itself, so a second entry of N1 is skipped.
            if (!n || n == n1) continue;
            borrados.push_back(n);
            estructura->SustituyeNudo(n, n1);
        }
        // The merged nodes are gone: nothing of the control may still name them.
        const auto borrado = [&](Base_Estructuras* e) {
            return std::find(borrados.begin(), borrados.end(), e) != borrados.end();
        };
        // Done after the loop, which walks the list by index. The test compares addresses only and
        // never reads through the pointers, so it works for nodes that are gone.
        std::erase_if(ListaSeleccion, borrado);
        if (borrado(EntidadMarcada)) EntidadMarcada = nullptr;
        if (borrado(EntidadCopia)) EntidadCopia = nullptr;
        if (borrado(EntidadBaseCopia)) EntidadBaseCopia = nullptr;
    }
    estructura->RenumeraNudos();
    Invalida();
    return true;
}

bool TRizivOZU::LlevarNudosAPlano(std::string& mensaje)
{
    mensaje.clear();
    // Three nodes define the plane, so at least a fourth entity is needed to have something to
    // move.
    if (ListaSeleccion.size() < 4) {
        mensaje = "No ha seleccionado entidades";
        return false;
    }
    auto* n1 = dynamic_cast<TNudo*>(ListaSeleccion[0]);
    auto* n2 = dynamic_cast<TNudo*>(ListaSeleccion[1]);
    auto* n3 = dynamic_cast<TNudo*>(ListaSeleccion[2]);
    if (!n1 || !n2 || !n3) {
        mensaje = "No ha seleccionado plano";
        return false;
    }
    // The plane is held in copies: the loop below also runs over N2 and N3, and their being
    // rewritten must not shift the reference.
    const TPunto A = Punto(*n1), B = Punto(*n2), C = Punto(*n3);
    TPlano plano;
    if (!PlanoTresPuntos(A, B, C, plano)) {
        mensaje = "Los 3 nudos de referencia están alineados";
        return false;
    }
    const double l = std::sqrt(plano.A * plano.A + plano.B * plano.B + plano.C * plano.C);
    // Each node along the plane's normal onto it: its orthogonal projection.
    for (std::size_t i = 1; i < ListaSeleccion.size(); ++i) {
        auto* n = dynamic_cast<TNudo*>(ListaSeleccion[i]);
        if (!n) continue;
        const TPunto P = Punto(*n);
        // Q lies one unit from P along the normal, so the line PQ is perpendicular to the plane.
        // For the plane z = 0, a node at (2,3,5) ends at (2,3,0).
        const TPunto Q = TPunto::Con(P.X + plano.A / l, P.Y + plano.B / l, P.Z + plano.C / l);
        TPunto pie;
        // When no intersection is reported the node stays where it was.
        if (CalculaInterseccionRectaPlano(P, Q, A, pie, C, B)) Situa(*n, pie);
    }
    return true;
}

// Keeps a pointer to the marked entity, not a snapshot: Pega reads its data at the moment of
// pasting. With nothing marked, the entity chosen earlier remains. Switching off keeps the pointer
// too, but Pega then refuses.
void TRizivOZU::PonEnCopia(bool activo)
{
    EnCopia = activo;
    if (activo && EntidadMarcada) EntidadCopia = EntidadMarcada;
}

bool TRizivOZU::Pega()
{
    if (!EnCopia || !EntidadCopia || !estructura) return false;
    // The mouse position in pixels, converted in place to drawing coordinates.
    TPunto P = TPunto::Con(RatonX, RatonY, 0);
    DaCoordenadasPantalla(P);
    bool anadido = false;
    if (auto* n = dynamic_cast<TNudo*>(EntidadCopia)) {
        TNudo copia;
        copia.Copia(*n);
        copia.NUMERO = -1;
        // Only X and Y come from the cursor; Z remains that of the copied node.
        copia.X = P.X;
        copia.Y = P.Y;
        estructura->AnadeNudo(&copia);
        anadido = true;
    } else if (auto* b = dynamic_cast<TBarra*>(EntidadCopia)) {
        // A free number: two bars of one number would be one bar to every
        // lookup, the file and the calculation.
        TBarra copia;
        copia.Copia(*b);
        copia.NUMERO = -1;
        estructura->AnadeBarra(&copia);
        anadido = true;
    } else if (auto* c = dynamic_cast<TCargaNudo*>(EntidadCopia)) {
        // A load has to hang from a node, so with none under the cursor nothing is added and the
        // result is false.
        TNudo* destino = NudoPorCoordenadas(RatonX, RatonY);
        if (destino && !estructura->CargaNudoPorNudoEHipotesis(destino->NUMERO, Hipotesis)) {
            TCargaNudo* nueva = estructura->AnadeCargaNudo();
            nueva->Copia(*c);
            // Set after Copia, so that the new load ends up on the node under the cursor.
            nueva->Nudo = destino;
            anadido = true;
        }
    }
    Invalida();
    return anadido;
}

void TRizivOZU::UnFreeze()
{
    Congelado = false;
    Invalida();
    repaint();
}

// Seconds between two clock readings, in either order. The field differences may be negative and
// cancel out in the sum: 10:00:01.50 against 09:59:59.75 gives 3600 - 3540 - 58 - 0.25 = 1.75.
float TRizivOZU::DiferenciaTiempo(const TLecturaReloj* t1, const TLecturaReloj* t2)
{
    const int h = t1->ti_hour - t2->ti_hour, m = t1->ti_min - t2->ti_min, s = t1->ti_sec - t2->ti_sec;
    const int c = t1->ti_hund - t2->ti_hund;
    return std::fabs(static_cast<float>(3600 * h + 60 * m + s) + 0.01f * static_cast<float>(c));
}
