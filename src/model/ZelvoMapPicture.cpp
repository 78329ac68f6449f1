/*
 * Saves a map picture as the base model record, a sized header carrying the version and size, then
 * the draw type, the enabled flag and the image ID; loads versions 1, 2 and 4 of that record.
 */
#include "model/ZelvoMapPicture.h"

#include "model/ZelvoMapFloorChips.h"
#include "model/ZelvoSizedHeader.h"
#include "platform/core/BinaryReader.h"

namespace zelvo {

TZelvoMapPictureModel::TZelvoMapPictureModel(int32_t id) : TZelvoModel(id) {}

void TZelvoMapPictureModel::SetImage(std::shared_ptr<IZelvoMaterialModel> material) {
  // The ID is taken before the move, since material is empty afterwards.
  imageID_ = MaterialID(material);
  image_ = std::move(material);
}

void TZelvoMapPictureModel::SaveToStream(IZStream& stream) {
  TZelvoModel::SaveToStream(stream);
  BinaryWriter w(stream);
  TZelvoSizedHeader{kVersion, width_, height_}.Write(w);
  w.writeInt32(drawType_);
  w.writeInt32(enabled_);
  w.writeInt32(imageID_);
}

void TZelvoMapPictureModel::LoadFromStream(IZStream& stream) {
  BinaryReader r(stream);
  TBaseRecord base = ReadBaseRecord(r);
  const auto [version, width, height] = TZelvoSizedHeader::Read(r);
  int32_t drawType = r.readInt32();
  // These locals start from the current values, so a version without a field keeps that field as
  // it is. Nothing is stored until every read has succeeded.
  int32_t enabled = enabled_;
  int32_t imageID = imageID_;
  switch (version) {
    case 1:
      imageID = ReadEmbeddedMaterialID(stream);
      break;
    case 2:
      enabled = r.readInt32();
      imageID = ReadEmbeddedMaterialID(stream);
      break;
    case 4:
      enabled = r.readInt32();
      imageID = r.readInt32();
      break;
    // Any other version reads only the header and the draw type.
    default:
      break;
  }
  CommitBase(std::move(base));
  width_ = width;
  height_ = height;
  drawType_ = drawType;
  enabled_ = enabled;
  imageID_ = imageID;
}

}  // namespace zelvo
