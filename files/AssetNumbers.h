#pragma once

// The numbers of the pictures in the sprite bank and of the sound effects, as the game asks for
// them and as the asset generator, the bank tool and the tests make and check them. A run of
// pictures is named by its first number; the comment says how many follow and in what order.
// The numbers are fixed by the bank's layout: changing one moves a picture for every reader.
namespace sprite {

// The interface's pieces.
inline constexpr int GroupBoxTopLeft = 0;
inline constexpr int GroupBoxTopRight = 1;
inline constexpr int GroupBoxBottomLeft = 2;
inline constexpr int GroupBoxBottomRight = 3;
inline constexpr int GroupBoxEdgeAcross = 4; // the top and bottom edges
inline constexpr int GroupBoxEdgeDown = 5;   // the left and right edges
// Widget frame corners, four of each look: top left, top right, bottom left, bottom right.
inline constexpr int FrameCorners = 6; // normal and disabled
inline constexpr int FocusedFrameCorners = 10;
inline constexpr int PressedFrameCorners = 14;
inline constexpr int CheckBox = 18;    // then the checked box
inline constexpr int RadioButton = 20; // then the selected button

// The two glyph fonts: character c (33 and up) is the font's number + c - 33.
inline constexpr int PageFont = 22;
inline constexpr int InterfaceFont = 245;
// A text's "^nnn" shows picture InlinePictures + nnn, drawn as a glyph.
inline constexpr int InlinePictures = 245;
// Scroll bar arrows, in the interface font's slots of characters 134, 139, 143 and 146.
inline constexpr int ScrollUpArrow = 346;
inline constexpr int ScrollDownArrow = 351;
inline constexpr int ScrollLeftArrow = 355;
inline constexpr int ScrollRightArrow = 358;

// The panorama: four tiles to each group, side by side.
inline constexpr int FarShore = 469;      // the far band, tiles 0..3 of its strip
inline constexpr int FarShoreAfter = 473; // tiles 4..7, which the world lays first
inline constexpr int ShoreReeds = 477;    // the reed group the shore pieces stand in
inline constexpr int Reeds = 481;         // every other reed group
inline constexpr int FrontReeds = 485;    // two pieces, chosen at random
inline constexpr int Jetty = 487;         // three frames, to and fro
inline constexpr int Boat = 490;          // three frames, right of the jetty
inline constexpr int ChannelPiece8 = 493; // three frames each: the channel under the reeds
inline constexpr int ChannelPiece9 = 496;
inline constexpr int ChannelEvenPiece = 499;
inline constexpr int ChannelOddPiece = 502;
inline constexpr int Ground = 505;
inline constexpr int Sky = 506;
inline constexpr int LowCloud = 528;  // drifts in the lower sky
inline constexpr int HighCloud = 529; // drifts in the upper sky

// The gun and what a shot shows.
inline constexpr int GunAtRest = 507;
inline constexpr int GunFired = 508; // also the first reload frame
inline constexpr int GunReloading = 509;
inline constexpr int GunReloaded = 510;
inline constexpr int MuzzleFlash = 511;
inline constexpr int MissMark = 512;    // 14 frames
inline constexpr int MissMarkEnd = 526; // never shown: the mark hides on reaching it
inline constexpr int Crosshair = 527;

// The moths. Left means flying or facing left.
inline constexpr int FlightLeft = 530; // eight wing beats each
inline constexpr int FlightRight = 538;
inline constexpr int HeadLeft = 546; // five frames each, drawn over the flight
inline constexpr int HeadRight = 551;
inline constexpr int TumbleLeft = 556; // six frames each
inline constexpr int TumbleRight = 562;
inline constexpr int PlummetLeft = 568; // three frames each
inline constexpr int PlummetRight = 571;
inline constexpr int FlutterLeft = 574; // eight frames each
inline constexpr int FlutterRight = 582;
inline constexpr int Carrier = 590;    // eight wing beats, facing neither way
inline constexpr int Lantern = 598;    // the carrier's load
inline constexpr int HitCarrier = 599; // five frames
inline constexpr int Smoke = 604;      // the plummeting fall's trail
inline constexpr int Ember = 605;      // a fast flyer's trail
inline constexpr int Scale = 606;      // five frames: the scales a hit shakes loose
inline constexpr int Sparkles = 611;   // four sets of five, around a carrier
inline constexpr int DropsRight = 631; // four sets of five, thrown to the right
inline constexpr int DropsLeft = 651;  // four sets of five, thrown to the left
inline constexpr int DropLeft = 671;   // two frames each: a fluttering moth shot again
inline constexpr int DropRight = 673;
inline constexpr int SpinLeft = 675; // seven frames each: a tumbling moth shot again
inline constexpr int SpinRight = 682;

// The heads-up display.
inline constexpr int Shell = 689;
inline constexpr int Title = 690;     // 4 x 4 tiles of 160 x 120, row by row
inline constexpr int HudFont = 680;   // the HUD font's glyph numbers count from here
inline constexpr int HudDigits = 706; // '0'..'9'
inline constexpr int HudDash = 716;   // between minutes and seconds, and the font's '-'
inline constexpr int HitsLabel = 717;
inline constexpr int GameOverNotice = 718;
inline constexpr int ScoreLabel = 719;
inline constexpr int AccuracyLabel = 720;
inline constexpr int Clock = 721;
inline constexpr int ReadyNotice = 722;
inline constexpr int Ammunition = 723;
inline constexpr int PausedNotice = 724;

// Picture buttons over the game, each followed by its pressed look.
inline constexpr int MenuButton = 725;
inline constexpr int CardButton = 727;
inline constexpr int HelpButton = 729;
inline constexpr int FullScreenButton = 731;
inline constexpr int MinimiseButton = 733;
inline constexpr int QuitButton = 735;

// Main menu entries: the focused look, then the normal one, which is also the title of the
// dialog the entry opens.
inline constexpr int AboutEntry = 737;
inline constexpr int ContinueEntry = 739;
inline constexpr int DemoEntry = 741;
inline constexpr int ExitEntry = 743;
inline constexpr int HelpEntry = 747;
inline constexpr int NewGameEntry = 749;
inline constexpr int OptionsEntry = 751;
inline constexpr int PickGameEntry = 753;
inline constexpr int TopTenEntry = 757;
inline constexpr int AboutTitle = AboutEntry + 1;
inline constexpr int HelpTitle = HelpEntry + 1;
inline constexpr int OptionsTitle = OptionsEntry + 1;
inline constexpr int PickGameTitle = PickGameEntry + 1;
inline constexpr int TopTenTitle = TopTenEntry + 1;

// The standard dialog frame.
inline constexpr int DialogLeftEdge = 759;
inline constexpr int DialogTopEdge = 760;
inline constexpr int DialogRightEdge = 761;
inline constexpr int DialogBottomEdge = 762;
inline constexpr int DialogTopLeft = 763;
inline constexpr int DialogTopRight = 764;
inline constexpr int DialogBottomLeft = 765;
inline constexpr int DialogBottomRight = 766;
inline constexpr int ShowcaseTitle = 767;
inline constexpr int ControlsTitle = 768;

// Pictures the pages show: "IMG N=n" and "LI N=n" draw PagePictures + n; a plain "LI" draws the
// first, the bullet.
inline constexpr int PagePictures = 771;

} // namespace sprite

namespace sound {

inline constexpr int TumbleFalls = 0; // 17 to choose from; also for the spinning fall
inline constexpr int PlummetFalls = 17;
inline constexpr int FastFlyerFalls = 19;
inline constexpr int FlutterFalls = 20; // 8 to choose from; also for the dropping fall
inline constexpr int TargetAppears = 34;
inline constexpr int GameOver = 35; // 2 to choose from
inline constexpr int GunFires = 37;
inline constexpr int GunEmpty = 38;
inline constexpr int Reload = 39;
inline constexpr int DropThrown = 40;
inline constexpr int FastFlyerLands = 41;   // before one of the landings
inline constexpr int Landings = 43;         // 6 to choose from
inline constexpr int FastFlyerAppears = 49; // 5 to choose from
inline constexpr int Ambience = 54;
inline constexpr int FastFlyerAlarms = 56; // 3 to choose from
inline constexpr int CarrierAlarms = 59;   // 3 to choose from
inline constexpr int Alarms = 62;          // 7 sounds, chosen among 8 numbers: the last plays none
inline constexpr int Count = 69;           // the files 0 .. Count - 1

} // namespace sound
