// The crew of a vehicle, ship or boat: foot soldiers (Wrog) seated on it. At each spawn of the vehicle
// it lets go of soldiers left seated from its last use and seats one soldier per seat, each jumping up
// from the vehicle's centre; it draws later soldiers from a reserve of IloscZalogi for the whole
// spawn, filling a seat 2.1 to 4.5 seconds after its soldier died and any empty seat every 4 to 5.3
// seconds. It fires volleys and cries seat by seat when asked, and dies with its vehicle.
//
// A seated soldier is a child of its seat, with a trigger collider, a kinematic body and its detector
// off, so it stays in state 0; it is not on Master.Wrogowie.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

class Wrog;

class Armia : public sky::Component {
public:
    std::vector<sky::Ref<sky::Transform>> Konterey;  // the seats, in seat order
    std::vector<sky::Ref<Wrog>> WrogSkr;             // the soldier in each seat, or none
    sky::Ref<sky::Transform> Srodek;                 // the vehicle's centre: new soldiers jump from it
    sky::TemplateRef LucznikTemp;                    // the soldier, loaded at each spawn
    std::string NazwaZolnierza = "Prefab/Lucznik";   // its template
    int IloscZalogi = 10;                            // soldiers one spawn of the vehicle may seat in all
    int iloscZalogiTemp = 0;                         // of those, still to come
    bool Ludka = false;                              // on a boat: the soldiers are kept upright
    float NabujForceX = -100;                        // the throw speed handed to each soldier at a volley

    // A volley, seat by seat.
    void Atak();
    // Battle cries, seat by seat.
    void Okrzyk();
    // The crew dies: every seated soldier in seat order.
    void Zabita();
    // The soldier of seat `id` died: the seat is released and, while the crew is active, refilled.
    void Zabity(int id);
    // Releases seat x (the caller makes sure it holds a soldier).
    void GdyUsuniete(int x);
    // Lets every seated soldier go, quietly.
    void UsuwajZolnierzy();
    // Seats a new soldier in seat x, while the reserve lasts and the seat is empty.
    void WlaczLudkaWSiodle(int x);

    void onCreate() override;
    void onSpawned() override;
    void onFrame() override;

    sky::Routine CoJakisCzas();
    sky::Routine AnimLudkaWejscie(int x, sky::Ref<sky::Transform> Obiekt);
    sky::Routine OkrzykE();
    sky::Routine AtakF();
    sky::Routine StworzNowego(int x);

private:
    Wrog* seated(int x) const;
    bool validSeat(int x) const { return x >= 0 && static_cast<size_t>(x) < WrogSkr.size(); }
};
